import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

// The host embeds the build next to index.html and serves assets/ itself, so Vite must
// not copy a public folder. The start script and its style sheet hold the sign-in form
// and the frame; every other screen is a chunk, with its own style sheet, fetched when
// the screen is first opened (scripts/check-budgets.mjs keeps the start files small).
export default defineConfig({
  plugins: [react()],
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
