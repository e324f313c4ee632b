import { Field } from '../../core/frame/elements';
import { FixedModal } from '../../core/frame/FixedModal';
import type { TestsState } from './useTests';

/** The release of a test at a chosen day and time. */
export function ScheduleDialog({ state }: { state: TestsState }) {
  const { scheduling } = state;
  if (!scheduling) return null;
  return (
    <FixedModal
      eyebrow="LIBERAÇÃO"
      title={`Programar ${scheduling.especialidade ?? ''}`}
      onClose={state.stopSchedule}
      footer={
        <>
          <button type="button" className="btn btn-ghost" onClick={state.stopSchedule}>
            Cancelar
          </button>
          <button type="button" className="btn btn-primary" disabled={state.busy} onClick={() => void state.confirmSchedule()}>
            Confirmar liberação
          </button>
        </>
      }
    >
      <div className="form-grid training-form">
        <Field label="Data">
          <input type="date" value={state.scheduleDate} onChange={(e) => state.setScheduleDate(e.target.value)} />
        </Field>
        <Field label="Horário">
          <input type="time" value={state.scheduleTime} onChange={(e) => state.setScheduleTime(e.target.value)} />
        </Field>
      </div>
      <p className="training-description">A API atual registra o agendamento e libera o teste imediatamente.</p>
    </FixedModal>
  );
}
