import type { NetworkRecord } from '../core/api/events';
import { busyWhat, othersLine, phaseText } from './busyTexts';
import './BusyOverlay.css';

/** The progress bar and the modal busy dialog drawn from the requests under way. */
export function BusyOverlay({ records }: { records: readonly NetworkRecord[] }) {
  const last = records.length > 0 ? records[records.length - 1] : undefined;
  const what = last ? busyWhat(last) : 'Sem operação em andamento';
  return (
    <>
      <div
        className={`progress-top${last ? ' visible' : ''}`}
        role="progressbar"
        aria-label={what}
        aria-busy={last ? true : undefined}
      >
        <span className="progress-top-stripe" />
      </div>
      {last && (
        <div className="busy-layer" role="dialog" aria-modal="true" aria-live="polite" aria-label={what}>
          <div className="busy-card">
            <div className="busy-logo">
              <span className="busy-ring" />
              <span className="busy-ring second" />
              <span className="busy-tile">
                <img src="/quarvo-logo.svg" alt="" />
              </span>
            </div>
            <span className="eyebrow">TARVANI</span>
            <h2>{what}</h2>
            <p>{phaseText(last)}</p>
            <div className="busy-track">
              <span />
            </div>
            <div className="busy-status">
              <span className="busy-method">{last.method}</span>
              <code>{last.path.split('?')[0]}</code>
            </div>
            <small className="busy-others">{othersLine(records.length)}</small>
          </div>
        </div>
      )}
    </>
  );
}
