import { Modal } from '../../core/frame/Modal';
import { BLOOD_TYPES, RECORD_FIELDS, type HealthEntry, type HealthRecord } from './rules';

export interface HealthDialogProps {
  entry: HealthEntry;
  unit: string;
  form: HealthRecord;
  onChange: (form: HealthRecord) => void;
  saving: boolean;
  error: string;
  onClose: () => void;
  onSave: () => void;
}

export function HealthDialog({ entry, unit, form, onChange, saving, error, onClose, onSave }: HealthDialogProps) {
  const set = (key: keyof HealthRecord) => (event: { target: { value: string } }) =>
    onChange({ ...form, [key]: event.target.value });
  return (
    <Modal
      eyebrow="FICHA DE SAÚDE"
      title={String(entry.nome ?? '')}
      onClose={onClose}
      error={error}
      footer={
        <>
          <small className="health-dialog-note">As alterações ficam registradas no QUARVO.</small>
          <button type="button" className="btn btn-ghost" onClick={onClose}>
            Cancelar
          </button>
          <button type="submit" form="health-record" className="btn btn-primary" disabled={saving}>
            {saving ? 'Salvando…' : 'Salvar ficha'}
          </button>
        </>
      }
    >
      <p className="health-dialog-line">{`${entry.unidade || unit} · Matrícula ${entry.matricula}`}</p>
      <form
        id="health-record"
        className="health-form"
        onSubmit={(event) => {
          event.preventDefault();
          onSave();
        }}
      >
        {RECORD_FIELDS.map(({ key, label, kind }) => (
          <label key={key} className={`field${kind === 'text' ? ' wide' : ''}`}>
            <span>{label}</span>
            {kind === 'blood' ? (
              <select name={key} value={form[key]} onChange={set(key)}>
                <option value="">Selecione</option>
                {BLOOD_TYPES.map((type) => (
                  <option key={type} value={type}>
                    {type}
                  </option>
                ))}
              </select>
            ) : kind === 'text' ? (
              <textarea name={key} rows={3} value={form[key]} onChange={set(key)} />
            ) : (
              <input name={key} type="text" value={form[key]} onChange={set(key)} />
            )}
          </label>
        ))}
      </form>
    </Modal>
  );
}
