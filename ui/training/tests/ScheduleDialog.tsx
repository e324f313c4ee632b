import { DateField, TimeField } from '../../core/frame/DateFields';
import { Field } from '../../core/frame/elements';
import { FixedModal } from '../../core/frame/FixedModal';
import { useEdited } from '../../core/frame/Modal';
import type { TestsState } from './useTests';

/** The release of a test at a chosen day and time. */
export function ScheduleDialog({ state }: { state: TestsState }) {
  const { scheduling } = state;
  const edited = useEdited([state.scheduleDate, state.scheduleTime]);
  if (!scheduling) return null;
  return (
    <FixedModal
      eyebrow="LIBERAÇÃO"
      title={`Programar ${scheduling.especialidade ?? ''}`}
      onClose={state.stopSchedule}
      error={state.dialog.error}
      dirty={edited}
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
          <DateField value={state.scheduleDate} onChange={state.setScheduleDate} />
        </Field>
        <Field label="Horário">
          <TimeField value={state.scheduleTime} onChange={state.setScheduleTime} />
        </Field>
      </div>
      <p className="training-description">O teste fica disponível aos membros a partir da data e do horário escolhidos.</p>
    </FixedModal>
  );
}
