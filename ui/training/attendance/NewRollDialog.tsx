import { DateField, TimeField } from '../../core/frame/DateFields';
import { Modal } from '../../core/frame/Modal';
import { defaultReport, isMeetingKind, type Marks, type MemberSummary } from './rules';

export interface RollForm {
  tipo: string;
  data: string;
  inicio: string;
  fim: string;
}

export interface NewRollDialogProps {
  units: readonly string[];
  unit: string;
  form: RollForm;
  members: readonly MemberSummary[];
  marks: Marks;
  busy: boolean;
  /** Why the roll call could not be saved, or its members not loaded. */
  error: string;
  onUnit: (unit: string) => void;
  onForm: (form: RollForm) => void;
  onMark: (member: MemberSummary) => void;
  onSave: () => void;
  onClose: () => void;
}

const TYPES = [
  ['reuniao', 'Reunião'],
  ['culto', 'Culto'],
  ['evento', 'Evento'],
] as const;

export function NewRollDialog(props: NewRollDialogProps) {
  const { units, unit, form, members, marks, busy, error, onUnit, onForm, onMark, onSave, onClose } = props;
  const meeting = isMeetingKind(form.tipo);
  const marked = Object.values(marks).some((report) => JSON.stringify(report) !== JSON.stringify(defaultReport()));
  const footer = (
    <>
      <button type="button" className="btn btn-ghost" onClick={onClose}>
        Cancelar
      </button>
      <button type="button" className="btn btn-primary small" onClick={onSave} disabled={busy || members.length === 0}>
        Salvar chamada
      </button>
    </>
  );
  return (
    <Modal eyebrow="NOVA CHAMADA" title="Registrar frequência" onClose={onClose} footer={footer} error={error} dirty={marked}>
      <p className="attendance-note">Todos começam marcados como falta.</p>
      <div className="form-grid">
        <label className="field">
          <span>Unidade</span>
          <select value={unit} onChange={(event) => onUnit(event.target.value)}>
            {/* A member without a unit starts here and picks one; nothing is fetched until then. */}
            {!units.includes(unit) && (
              <option value={unit} disabled>
                Escolha a unidade
              </option>
            )}
            {units.map((nome) => (
              <option key={nome} value={nome}>
                {nome}
              </option>
            ))}
          </select>
        </label>
        <label className="field">
          <span>Tipo</span>
          <select value={form.tipo} onChange={(event) => onForm({ ...form, tipo: event.target.value })}>
            {TYPES.map(([value, label]) => (
              <option key={value} value={value}>
                {label}
              </option>
            ))}
          </select>
        </label>
        <label className="field">
          <span>Data</span>
          <DateField value={form.data} onChange={(data) => onForm({ ...form, data })} />
        </label>
        <label className="field">
          <span>Início</span>
          <TimeField value={form.inicio} onChange={(inicio) => onForm({ ...form, inicio })} />
        </label>
        <label className="field">
          <span>Fim</span>
          <TimeField value={form.fim} onChange={(fim) => onForm({ ...form, fim })} />
        </label>
      </div>
      <div className="attendance-roll">
        {members.map((member) => {
          const present = (marks[String(member.matricula)] ?? defaultReport()).presente;
          return (
            <button
              key={String(member.matricula)}
              type="button"
              className={`attendance-roll-member${present ? ' present' : ''}`}
              onClick={() => onMark(member)}
            >
              <span className="attendance-roll-text">
                <strong>{member.nome}</strong>
                <small>{`${present ? 'Presente' : 'Falta'}${meeting ? ' · Relatório' : ''}`}</small>
              </span>
              <span className={`attendance-toggle${present ? ' on' : ''}`} aria-hidden="true" />
            </button>
          );
        })}
      </div>
    </Modal>
  );
}
