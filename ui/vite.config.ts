import { defineConfig, type Plugin } from 'vitest/config';
import react from '@vitejs/plugin-react';

// The Latin faces of both fonts are asked for from the document's head, beside the start
// script: the first frame then already has them, instead of being drawn in the fallback
// face and drawn whole once more when they arrive.
const FIRST_FONTS = [/^assets\/inter-latin-wght-normal-[\w-]+\.woff2$/, /^assets\/manrope-latin-wght-normal-[\w-]+\.woff2$/];

function preloadFirstFonts(): Plugin {
  return {
    name: 'quarvo-preload-first-fonts',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler(_html, { bundle }) {
        const files = Object.keys(bundle ?? {}).filter((file) => FIRST_FONTS.some((font) => font.test(file)));
        if (files.length !== FIRST_FONTS.length) throw new Error(`the start fonts are missing from the build: ${files.join(', ')}`);
        return files.map((file) => ({
          tag: 'link',
          attrs: { rel: 'preload', href: `/${file}`, as: 'font', type: 'font/woff2', crossorigin: '' },
          injectTo: 'head' as const,
        }));
      },
    },
  };
}

// The host embeds the build next to index.html and serves assets/ itself, so Vite must
// not copy a public folder. The start script and its style sheet hold the sign-in form
// and the frame; every other screen is a chunk, with its own style sheet, fetched when
// the screen is first opened (scripts/check-budgets.mjs keeps the start files small).
export default defineConfig({
  plugins: [react(), preloadFirstFonts()],
  publicDir: false,
  build: {
    outDir: process.env.QUARVO_UI_OUT_DIR ?? 'dist',
    emptyOutDir: true,
    cssCodeSplit: true,
    // A screen's chunk and the shared chunks it needs are fetched side by side; the
    // engine knows module preloading, so no polyfill.
    modulePreload: { polyfill: false },
    assetsInlineLimit: 0,
    chunkSizeWarningLimit: 300,
  },
  test: {
    environment: 'jsdom',
    globals: true,
    setupFiles: ['./test-setup.ts'],
    // CI and club machines have two cores; a busy one must slow these tests, not fail them.
    testTimeout: 30000,
    include: ['**/*.test.{ts,tsx}'],
    exclude: ['**/node_modules/**', 'dist/**', 'lint/**'],
  },
});
