import '@testing-library/jest-dom/vitest';
import { configure } from '@testing-library/react';

// Waits for the page to settle are bounded by the test's own time-out on a busy machine.
configure({ asyncUtilTimeout: 5000 });
