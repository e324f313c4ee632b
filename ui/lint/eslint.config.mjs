// The page's lint rules: TypeScript and hook rules, and the direction of imports
// (app composes features, features use core and their area's shared folder, core uses
// nothing above it). Features and shared folders are found on disk, so a new screen's
// folder is covered the day it lands.
import fs from 'node:fs';
import path from 'node:path';
import js from '@eslint/js';
import { createNodeResolver, importX } from 'eslint-plugin-import-x';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

const ui = path.resolve(import.meta.dirname, '..');
const NOT_SOURCE = new Set(['app', 'core', 'lint', 'node_modules', 'dist']);

const folders = (dir) =>
  fs
    .readdirSync(dir, { withFileTypes: true })
    .filter((e) => e.isDirectory() && !e.name.startsWith('.'))
    .map((e) => path.join(dir, e.name));

const areas = folders(ui).filter((dir) => !NOT_SOURCE.has(path.basename(dir)));
const features = areas.flatMap(folders).filter((dir) => path.basename(dir) !== 'shared');
const shared = areas.flatMap(folders).filter((dir) => path.basename(dir) === 'shared');
const app = path.join(ui, 'app');
const core = path.join(ui, 'core');
const rel = (dir) => path.relative(ui, dir);

const zones = [
  { target: core, from: [app, ...areas], message: 'core is what every feature uses: it imports no feature and not the app.' },
  ...shared.map((dir) => ({
    target: dir,
    from: [app, ...features],
    message: `${rel(dir)} is shared by features: it imports none of them.`,
  })),
  ...features.map((dir) => ({
    target: dir,
    from: [app, ...features.filter((other) => other !== dir)],
    message: `${rel(dir)} is a feature: it imports core and shared folders, never the app or another feature.`,
  })),
];

export default tseslint.config(
  { ignores: ['node_modules/**', 'dist/**', 'lint/**'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ['**/*.{ts,tsx}'],
    plugins: { 'import-x': importX, 'react-hooks': reactHooks },
    settings: {
      'import-x/resolver-next': [createNodeResolver({ extensions: ['.ts', '.tsx', '.js', '.mjs', '.json', '.css'] })],
    },
    rules: {
      'import-x/no-restricted-paths': ['error', { zones }],
      // The two rules of hooks; the compiler-oriented rules of the plugin's newer presets
      // are left out, since this page is not built with the React compiler.
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'error',
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
    },
  },
  {
    // Tests read loosely typed event details and mocks.
    files: ['**/*.test.{ts,tsx}'],
    rules: { '@typescript-eslint/no-explicit-any': 'off' },
  },
);
