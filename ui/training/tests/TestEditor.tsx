import { Field } from '../../core/frame/elements';
import { questionNumber, type ListField } from '../shared/questions';
import { EditorFrame } from '../shared/questions/EditorFrame';
import { useQuestionList } from '../shared/questions/useQuestionList';
import { newTestQuestion, TEST_TYPES, typeLabel, type TestForm } from './testRules';

const LIST_LABELS: Record<string, [ListField, string][]> = {
  multipla: [['opcoes', 'Alternativas separadas por ;']],
  subjetiva_itens: [['itens_subjetivos', 'Itens subjetivos separados por ;']],
  multipla_vf: [
    ['opcoes', 'Afirmações separadas por ;'],
    ['respostas_vf', 'Gabarito separado por ; (V; F; V)'],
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

export interface TestEditorProps {
  form: TestForm;
  editing: boolean;
  busy: boolean;
  onChange: (form: TestForm) => void;
  onSave: () => void;
  onClose: () => void;
}

/** "Construtor de avaliação": the test's summary and its questions. */
export function TestEditor({ form, editing, busy, onChange, onSave, onClose }: TestEditorProps) {
  const { texts, setQuestion, setListText, addQuestion, removeQuestion } = useQuestionList(form, onChange, newTestQuestion);

  return (
    <EditorFrame
      eyebrow={editing ? 'EDITAR TESTE' : 'NOVO TESTE'}
      title="Construtor de avaliação"
      formId="test-editor"
      formClassName="form-grid training-form"
      saveLabel="Salvar teste"
      busy={busy}
      onSave={onSave}
      onClose={onClose}
    >
      <Field label="Nome ou especialidade">
        <input value={form.nome} onChange={(e) => onChange({ ...form, nome: e.target.value })} />
      </Field>
      <Field label="Nota máxima">
        <input
          type="number"
          value={form.nota_maxima}
          onChange={(e) => onChange({ ...form, nota_maxima: e.target.value })}
        />
      </Field>
      <label className="check-field wide">
        <input
          type="checkbox"
          checked={form.liberado}
          onChange={(e) => onChange({ ...form, liberado: e.target.checked })}
        />
        <span>Liberar imediatamente</span>
      </label>
      <div className="editor-questions wide">
        {form.questoes.map((q, i) => (
          <fieldset key={i} className="editor-question">
            <div className="editor-question-head">
              <strong>{`QUESTÃO ${questionNumber(i)}`}</strong>
              <span>{typeLabel(q.tipo)}</span>
              <button
                type="button"
                className="btn btn-ghost small"
                onClick={() => removeQuestion(i)}
              >
                Remover
              </button>
            </div>
            <textarea
              placeholder="Digite o enunciado…"
              aria-label="Enunciado"
              value={q.enunciado ?? ''}
              onChange={(e) => setQuestion(i, { ...q, enunciado: e.target.value })}
            />
            <div className="editor-question-row">
              <Field label="Formato">
                <select value={String(q.tipo ?? '')} onChange={(e) => setQuestion(i, { ...q, tipo: e.target.value })}>
                  {TEST_TYPES.map((t) => (
                    <option key={t.value} value={t.value}>
                      {t.label}
                    </option>
                  ))}
                </select>
              </Field>
              <Field label="Pontos">
                <input
                  type="number"
                  min={0}
                  step={0.1}
                  value={q.pontos === undefined || q.pontos === null ? '' : String(q.pontos)}
                  onChange={(e) => setQuestion(i, { ...q, pontos: e.target.value })}
                />
              </Field>
              <label className="check-field">
                <input
                  type="checkbox"
                  checked={!!q.pontos_extras}
                  onChange={(e) => setQuestion(i, { ...q, pontos_extras: e.target.checked })}
                />
                <span>Ponto extra</span>
              </label>
            </div>
            {(LIST_LABELS[String(q.tipo)] ?? []).map(([field, label]) => (
              <Field key={field} label={label}>
                <input value={texts[i]?.[field] ?? ''} onChange={(e) => setListText(i, field, e.target.value)} />
              </Field>
            ))}
            {q.tipo === 'multipla' && (
              <Field label="Resposta correta">
                <input
                  value={q.resposta_correta ?? ''}
                  onChange={(e) => setQuestion(i, { ...q, resposta_correta: e.target.value })}
                />
              </Field>
            )}
            {q.tipo === 'verdadeiro_falso' && (
              <Field label="Resposta correta">
                <select
                  value={q.resposta_correta ?? ''}
                  onChange={(e) => setQuestion(i, { ...q, resposta_correta: e.target.value })}
                >
                  <option value="">Selecione…</option>
                  <option value="Verdadeiro">Verdadeiro</option>
                  <option value="Falso">Falso</option>
                </select>
              </Field>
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
