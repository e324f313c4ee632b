import { ArrowDown, ArrowUp, Trash2 } from 'lucide-react';
import { DateField } from '../../core/frame/DateFields';
import { Field } from '../../core/frame/elements';
import { useEdited } from '../../core/frame/Modal';
import { FormDialog } from '../shared/FormDialog';
import { locksOf, moved, NEW_ACTIVITY, plannedMinutes, type Activity } from './rules';
import type { ProgrammeDraft } from './useProgrammes';

export interface ProgrammeDialogProps {
  editing: boolean;
  draft: ProgrammeDraft;
  onChange: (draft: ProgrammeDraft) => void;
  saving: boolean;
  error: string;
  onSave: () => void;
  onClose: () => void;
}

const two = (n: number) => String(n).padStart(2, '0');

function ActivityRow(props: {
  activity: Activity;
  index: number;
  count: number;
  onChange: (a: Activity) => void;
  onMove: (step: -1 | 1) => void;
  onRemove: () => void;
}) {
  const { activity, index, count, onChange, onMove, onRemove } = props;
  const locks = locksOf(activity);
  const label = `${two(index + 1)} ${activity.nome}`;
  return (
    <li className="programme-row" aria-label={label}>
      <span className="programme-row-number">{two(index + 1)}</span>
      <input
        className="programme-row-icon"
        aria-label="Ícone"
        value={activity.icone ?? ''}
        disabled={locks.name}
        maxLength={16}
        onChange={(e) => onChange({ ...activity, icone: e.target.value })}
      />
      <label className="programme-row-field">
        <span>Nome</span>
        <input
          value={activity.nome}
          required
          disabled={locks.name}
          maxLength={120}
          onChange={(e) => onChange({ ...activity, nome: e.target.value })}
        />
      </label>
      <label className="programme-row-field minutes">
        <span>Minutos</span>
        <input
          type="number"
          required
          step={1}
          min={locks.min}
          max={locks.max}
          disabled={locks.minutes}
          value={activity.minutos ?? ''}
          onChange={(e) => onChange({ ...activity, minutos: e.target.value === '' ? undefined : Number(e.target.value) })}
        />
      </label>
      <div className="programme-row-actions">
        <button type="button" className="btn btn-ghost small icon" aria-label={`Subir ${activity.nome}`} disabled={index === 0} onClick={() => onMove(-1)}>
          <ArrowUp size={15} aria-hidden="true" />
        </button>
        <button
          type="button"
          className="btn btn-ghost small icon"
          aria-label={`Descer ${activity.nome}`}
          disabled={index === count - 1}
          onClick={() => onMove(1)}
        >
          <ArrowDown size={15} aria-hidden="true" />
        </button>
        <button type="button" className="btn btn-danger small icon" aria-label={`Remover ${activity.nome}`} onClick={onRemove}>
          <Trash2 size={15} aria-hidden="true" />
        </button>
      </div>
    </li>
  );
}

export function ProgrammeDialog({ editing, draft, onChange, saving, error, onSave, onClose }: ProgrammeDialogProps) {
  const dirty = useEdited(draft);
  const list = draft.atividades;
  const setList = (atividades: Activity[]) => onChange({ ...draft, atividades });
  return (
    <FormDialog
      eyebrow={editing ? 'EDITAR ROTEIRO' : 'NOVA PROGRAMAÇÃO'}
      title={editing ? 'Ajustar reunião' : 'Planejar reunião'}
      formId="programme-form"
      submitLabel={editing ? 'Salvar alterações' : 'Salvar roteiro'}
      savingLabel="Salvando…"
      saving={saving}
      submitDisabled={list.length === 0}
      error={error}
      dirty={dirty}
      onSubmit={onSave}
      onClose={onClose}
    >
      <p className="field wide programme-dialog-text">Organize a ordem, o nome e a duração de cada atividade.</p>
      <Field label="Título *">
        <input value={draft.titulo} required maxLength={200} onChange={(e) => onChange({ ...draft, titulo: e.target.value })} />
      </Field>
      <Field label="Data *">
        <DateField value={draft.data} required onChange={(data) => onChange({ ...draft, data })} />
      </Field>
      <div className="field wide programme-activities">
        <div className="programme-activities-head">
          <span className="eyebrow">ATIVIDADES</span>
          <span>
            {list.length} etapas · {plannedMinutes(list)} min
          </span>
        </div>
        <ol className="programme-rows">
          {list.map((activity, index) => (
            <ActivityRow
              key={index}
              activity={activity}
              index={index}
              count={list.length}
              onChange={(a) => setList(list.map((x, i) => (i === index ? a : x)))}
              onMove={(step) => setList(moved(list, index, step))}
              onRemove={() => setList(list.filter((_, i) => i !== index))}
            />
          ))}
        </ol>
        <button type="button" className="btn btn-ghost" onClick={() => setList([...list, { ...NEW_ACTIVITY }])}>
          Adicionar atividade
        </button>
      </div>
    </FormDialog>
  );
}
