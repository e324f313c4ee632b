import { Modal } from '../../core/frame/Modal';
import { GUIDE_STEPS } from './rules';

export function GuideDialog({ onClose, onProceed }: { onClose: () => void; onProceed: () => void }) {
  const footer = (
    <button type="button" className="btn btn-primary small" onClick={onProceed}>
      Entendi, adicionar material
    </button>
  );
  return (
    <Modal eyebrow="ANTES DE PUBLICAR" title="Instruções de inserção" onClose={onClose} footer={footer}>
      <ol className="material-guide">
        {GUIDE_STEPS.map(([number, title, text]) => (
          <li key={number}>
            <span className="material-guide-number" aria-hidden="true">
              {number}
            </span>
            <div>
              <strong>{title}</strong>
              <p>{text}</p>
            </div>
          </li>
        ))}
      </ol>
    </Modal>
  );
}
