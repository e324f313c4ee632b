import { Field } from '../../core/frame/elements';
import type { ListField } from '../shared/questions';
import { EditorFrame } from '../shared/questions/EditorFrame';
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
  onChange: (form: TaskForm) => void;
  onSave: () => void;
  onClose: () => void;
}

/** The task editor: fields, the questions of seven kinds and their list fields. */
export function TaskEditor({ form, editing, busy, onChange, onSave, onClose }: TaskEditorProps) {
  const { texts, setQuestion, setListText, addQuestion, removeQuestion } = useQuestionList(form, onChange, newTaskQuestion);

  return (
    <EditorFrame
      eyebrow={editing ? 'EDITAR TAREFA' : 'NOVA TAREFA'}
      title={editing ? 'Atualize a atividade' : 'Monte uma nova atividade'}
      formId="task-editor"
      formClassName="form-grid"
      saveLabel="Salvar tarefa"
      busy={busy}
      onSave={onSave}
      onClose={onClose}
    >
      <Field label="Título">
        <input value={form.titulo} onChange={(e) => onChange({ ...form, titulo: e.target.value })} />
      </Field>
      <Field label="Prazo">
        <input type="date" value={form.prazo} onChange={(e) => onChange({ ...form, prazo: e.target.value })} />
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
            <div className="editor-question-row">
              <select
                aria-label="Tipo da questão"
                value={String(q.tipo ?? 'subjetiva')}
                onChange={(e) => setQuestion(i, { ...q, tipo: e.target.value })}
              >
                {TYPES.map((t) => (
                  <option key={t.value} value={t.value}>
                    {t.label}
                  </option>
                ))}
              </select>
              <input
                type="number"
                min={0}
                step={0.1}
                aria-label="Pontos"
                value={q.pontos === undefined || q.pontos === null ? '' : String(q.pontos)}
                onChange={(e) => setQuestion(i, { ...q, pontos: e.target.value })}
              />
            </div>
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
