import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

// The host embeds the build next to index.html and serves assets/ itself, so Vite must
// not copy a public folder. The start script holds what the first screen needs; other
// screens are chunks loaded when first opened. One style sheet serves every screen.
export default defineConfig({
  plugins: [react()],
  publicDir: false,
  build: {
    outDir: process.env.QUARVO_UI_OUT_DIR ?? 'dist',
    emptyOutDir: true,
    cssCodeSplit: false,
    modulePreload: false,
    assetsInlineLimit: 0,
    // The start script must stay at or under 300 KB.
    chunkSizeWarningLimit: 300,
    rollupOptions: {
      output: {
        assetFileNames: (info) =>
          info.names.some((n) => n.endsWith('.css')) ? 'assets/index-[hash][extname]' : 'assets/[name]-[hash][extname]',
      },
    },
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
