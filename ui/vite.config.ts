import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

// The host embeds exactly one script and one style sheet next to index.html, and
// serves assets/ itself, so Vite must neither split code nor copy a public folder.
export default defineConfig({
  plugins: [react()],
  publicDir: false,
  build: {
    outDir: process.env.QUARVO_UI_OUT_DIR ?? 'dist',
    emptyOutDir: true,
    cssCodeSplit: false,
    modulePreload: false,
    assetsInlineLimit: 0,
    chunkSizeWarningLimit: 2048,
    rollupOptions: {
      output: {
        codeSplitting: false,
        assetFileNames: (info) =>
          info.names.some((n) => n.endsWith('.css')) ? 'assets/index-[hash][extname]' : 'assets/[name]-[hash][extname]',
      },
    },
  },
  test: {
    environment: 'jsdom',
    globals: true,
    setupFiles: ['./test-setup.ts'],
    include: ['**/*.test.{ts,tsx}'],
    exclude: ['**/node_modules/**', 'dist/**', 'lint/**'],
  },
});
