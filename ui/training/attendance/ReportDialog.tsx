import { Modal, useEdited } from '../../core/frame/Modal';
import { QUESTIONS, type QuestionKey, type Report } from './rules';

export interface ReportDialogProps {
  name: string;
  report: Report;
  editable: boolean;
  busy?: boolean;
  /** Why saving the report failed. */
  error?: string;
  onChange: (key: QuestionKey, value: boolean) => void;
  onConfirm: () => void;
  onClose: () => void;
}

/** The six-question checklist of one member; read-only once the window has closed. */
export function ReportDialog({ name, report, editable, busy, error, onChange, onConfirm, onClose }: ReportDialogProps) {
  const edited = useEdited(report);
  const footer = editable ? (
    <>
      <button type="button" className="btn btn-ghost" onClick={onClose}>
        Cancelar
      </button>
      <button type="button" className="btn btn-primary small" onClick={onConfirm} disabled={busy}>
        Confirmar relatório
      </button>
    </>
  ) : (
    <button type="button" className="btn btn-ghost" onClick={onClose}>
      Fechar
    </button>
  );
  return (
    <Modal eyebrow="RELATÓRIO INDIVIDUAL" title={name} onClose={onClose} footer={footer} error={error} dirty={editable && edited}>
      <ul className="attendance-questions">
        {QUESTIONS.map(([key, question]) => (
          <li key={key}>
            <label className="attendance-switch-row">
              <span>{question}</span>
              <input
                type="checkbox"
                role="switch"
                className="attendance-switch"
                checked={report[key]}
                disabled={!editable}
                onChange={(event) => onChange(key, event.target.checked)}
              />
            </label>
          </li>
        ))}
      </ul>
    </Modal>
  );
}
