// Size budgets of what the window loads before the sign-in form can paint: the start
// script with every chunk it imports statically, and the style sheets index.html links.
// Screens are chunks fetched when first opened and do not count. Prints the figures;
// exits 1 when a budget is exceeded, unless --print only asks for the figures.
//
//   node budgets.mjs [--print] [dist folder]      (default: $QUARVO_UI_OUT_DIR or dist)
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';

const BUDGETS = { script: 300 * 1024, styles: 60 * 1024 };

const linked = (html, pattern) => [...html.matchAll(pattern)].map((m) => m[1].replace(/^\//, ''));

// Static imports of a built chunk: `import"./x.js"` and `from"./x.js"` (never `import(`).
const staticImports = (code) => [...code.matchAll(/(?:\bimport|\bfrom)\s*["'`](\.\/[^"'`]+\.js)["'`]/g)].map((m) => m[1]);

/** The files loaded at start, with their sizes in bytes. */
function startFiles(dist) {
  const html = fs.readFileSync(path.join(dist, 'index.html'), 'utf8');
  const scripts = new Map();
  const pending = linked(html, /<script[^>]*type="module"[^>]*src="([^"]+)"/g);
  while (pending.length > 0) {
    const file = pending.pop();
    if (scripts.has(file)) continue;
    const code = fs.readFileSync(path.join(dist, file), 'utf8');
    scripts.set(file, fs.statSync(path.join(dist, file)).size);
    for (const next of staticImports(code)) pending.push(path.posix.join(path.posix.dirname(file), next));
  }
  const styles = new Map(
    linked(html, /<link[^>]*rel="stylesheet"[^>]*href="([^"]+)"/g).map((file) => [
      file,
      fs.statSync(path.join(dist, file)).size,
    ]),
  );
  return { scripts, styles };
}

const args = process.argv.slice(2);
const printOnly = args[0] === '--print';
const dist = path.resolve((printOnly ? args[1] : args[0]) ?? process.env.QUARVO_UI_OUT_DIR ?? 'dist');
const { scripts, styles } = startFiles(dist);
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
let over = false;
for (const [kind, files, budget] of [
  ['start script', scripts, BUDGETS.script],
  ['start style sheets', styles, BUDGETS.styles],
]) {
  const total = [...files.values()].reduce((a, b) => a + b, 0);
  over ||= total > budget;
  const verdict = total <= budget ? 'within' : 'OVER';
  process.stdout.write(`${kind}: ${kb(total)} (${verdict} the budget of ${kb(budget)}): ${[...files.keys()].join(', ')}\n`);
}
process.exitCode = over && !printOnly ? 1 : 0;
