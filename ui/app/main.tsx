import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
// The tokens and base rules first: every component's own sheet builds on them.
import '../core/theme/theme.css';
import { App } from './App';

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
