// Start-up and memory figures of the real window (a benchmark, not a test: it prints).
//   flock /tmp/quarvo-e2e.lock node bench/startup.mjs [runs]
// Time: from the WebDriver session request to the page's first rendered element.
// Memory: proportional set size of the host and its WebKit helper processes.
import fs from 'node:fs';
import { launchApp, startDisplay } from '../e2e/lib/harness.mjs';

function children(pid) {
  const out = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid === pid) out.push(Number(entry), ...children(Number(entry)));
    } catch {
      /* the process ended meanwhile */
    }
  }
  return out;
}

function pssKiB(pid) {
  try {
    const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    return Number(rollup.match(/^Pss:\s+(\d+)/m)?.[1] ?? 0);
  } catch {
    return 0;
  }
}

const runs = Number(process.argv[2] ?? 3);
const x = await startDisplay();
try {
  for (let i = 0; i < runs; i++) {
    const started = performance.now();
    const app = await launchApp({ display: x.display });
    await app.waitForPage();
    const ms = performance.now() - started;
    await app.driver.sleep(1000);
    const pids = [app.pid(), ...children(app.pid())];
    const pss = pids.reduce((sum, pid) => sum + pssKiB(pid), 0);
    console.log(`run ${i + 1}: first render ${ms.toFixed(0)} ms, PSS ${(pss / 1024).toFixed(0)} MiB over ${pids.length} processes`);
    await app.close();
  }
} finally {
  await x.stop();
}
