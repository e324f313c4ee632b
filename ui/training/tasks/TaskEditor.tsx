import { DateField } from '../../core/frame/DateFields';
import { Field } from '../../core/frame/elements';
import { useEdited } from '../../core/frame/Modal';
import type { ListField } from '../shared/questions';
import { EditorFrame } from '../shared/questions/EditorFrame';
import { TypeAndPoints } from '../shared/questions/TypeAndPoints';
import { useQuestionList } from '../shared/questions/useQuestionList';
import { newTaskQuestion, type TaskForm } from './taskRules';

const TYPES: { value: string; label: string }[] = [
  { value: 'subjetiva', label: 'Subjetiva' },
  { value: 'subjetiva_itens', label: 'Subjetiva com itens' },
  { value: 'multipla', label: 'Múltipla escolha' },
  { value: 'verdadeiro_falso', label: 'Verdadeiro ou falso' },
  { value: 'multipla_vf', label: 'Múltiplos verdadeiro/falso' },
  { value: 'associar_coluna', label: 'Associar colunas' },
  { value: 'classificacao', label: 'Classificação' },
];

const LIST_PLACEHOLDERS: Record<string, [ListField, string][]> = {
  multipla: [['opcoes', 'Alternativas separadas por ;']],
  subjetiva_itens: [['itens_subjetivos', 'Itens separados por ;']],
  multipla_vf: [
    ['opcoes', 'Afirmações separadas por ;'],
    ['respostas_vf', 'Gabarito (V; F; V)'],
  ],
  associar_coluna: [
    ['colunas_esquerda', 'Coluna esquerda separada por ;'],
    ['colunas_direita', 'Coluna direita na ordem correta, separada por ;'],
  ],
  classificacao: [
    ['opcoes', 'Itens separados por ;'],
    ['classificadores', 'Categorias separadas por ;'],
    ['respostas_classificacao', 'Gabarito por item separado por ;'],
  ],
};

export interface TaskEditorProps {
  form: TaskForm;
  editing: boolean;
  busy: boolean;
  /** Why the last save failed or was refused. */
  error: string;
  onChange: (form: TaskForm) => void;
  onSave: () => void;
  onClose: () => void;
}

/** The task editor: fields, the questions of seven kinds and their list fields. */
export function TaskEditor({ form, editing, busy, error, onChange, onSave, onClose }: TaskEditorProps) {
  const edited = useEdited(form);
  const { texts, setQuestion, setListText, addQuestion, removeQuestion } = useQuestionList(form, onChange, newTaskQuestion);

  return (
    <EditorFrame
      eyebrow={editing ? 'EDITAR TAREFA' : 'NOVA TAREFA'}
      title={editing ? 'Atualize a atividade' : 'Monte uma nova atividade'}
      formId="task-editor"
      formClassName="form-grid"
      saveLabel="Salvar tarefa"
      busy={busy}
      error={error}
      dirty={edited}
      onSave={onSave}
      onClose={onClose}
    >
      <Field label="Título">
        <input value={form.titulo} onChange={(e) => onChange({ ...form, titulo: e.target.value })} />
      </Field>
      <Field label="Prazo">
        <DateField value={form.prazo} onChange={(prazo) => onChange({ ...form, prazo })} />
      </Field>
      <Field label="Descrição" wide>
        <textarea value={form.descricao} onChange={(e) => onChange({ ...form, descricao: e.target.value })} />
      </Field>
      <Field label="Destino">
        <input value={form.destinos} onChange={(e) => onChange({ ...form, destinos: e.target.value })} />
        <small className="field-hint">“clube” ou unidades separadas por vírgula</small>
      </Field>
      {form.questoes.length > 0 && (
        <Field label="Nota máxima">
          <input
            type="number"
            value={form.nota_maxima}
            onChange={(e) => onChange({ ...form, nota_maxima: e.target.value })}
          />
        </Field>
      )}
      <div className="editor-questions wide">
        {form.questoes.map((q, i) => (
          <fieldset key={i} className="editor-question">
            <div className="editor-question-head">
              <strong>{`Questão ${i + 1}`}</strong>
              <button type="button" className="btn btn-ghost small" onClick={() => removeQuestion(i)}>
                Remover
              </button>
            </div>
            <input
              placeholder="Enunciado"
              aria-label="Enunciado"
              value={q.enunciado ?? ''}
              onChange={(e) => setQuestion(i, { ...q, enunciado: e.target.value })}
            />
            <TypeAndPoints
              question={q}
              typeLabel="Tipo da questão"
              types={TYPES}
              fallbackType="subjetiva"
              onChange={(next) => setQuestion(i, next)}
            />
            {(LIST_PLACEHOLDERS[String(q.tipo)] ?? []).map(([field, placeholder]) => (
              <input
                key={field}
                placeholder={placeholder}
                aria-label={placeholder}
                value={texts[i]?.[field] ?? ''}
                onChange={(e) => setListText(i, field, e.target.value)}
              />
            ))}
            {q.tipo === 'multipla' && (
              <input
                placeholder="Resposta correta"
                aria-label="Resposta correta"
                value={q.resposta_correta ?? ''}
                onChange={(e) => setQuestion(i, { ...q, resposta_correta: e.target.value })}
              />
            )}
            {q.tipo === 'verdadeiro_falso' && (
              <select
                aria-label="Resposta correta"
                value={q.resposta_correta ?? ''}
                onChange={(e) => setQuestion(i, { ...q, resposta_correta: e.target.value })}
              >
                <option value="">Resposta correta</option>
                <option value="Verdadeiro">Verdadeiro</option>
                <option value="Falso">Falso</option>
              </select>
            )}
          </fieldset>
        ))}
        <button type="button" className="btn btn-ghost" onClick={addQuestion}>
          Adicionar questão
        </button>
      </div>
    </EditorFrame>
  );
}
