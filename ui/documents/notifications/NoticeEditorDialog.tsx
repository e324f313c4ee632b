import { Plus, Send, Trash2 } from 'lucide-react';
import { FormDialog, UnitField } from '../shared/DocumentsParts';
import {
  BLANK_QUESTION,
  PRIORITY_OPTIONS,
  QUESTION_KINDS,
  TARGET_OPTIONS,
  TYPE_OPTIONS,
  type Draft,
  type QuestionDraft,
  type QuestionKind,
} from './rules';

export interface NoticeEditorDialogProps {
  draft: Draft;
  questions: readonly QuestionDraft[];
  sending: boolean;
  error: string;
  onDraft: (draft: Draft) => void;
  onQuestions: (questions: QuestionDraft[]) => void;
  onSubmit: () => void;
  onClose: () => void;
}

function Choice({
  label,
  value,
  options,
  onChange,
}: {
  label: string;
  value: string;
  options: readonly (readonly [string, string])[];
  onChange: (value: string) => void;
}) {
  return (
    <label className="field">
      <span>{label}</span>
      <select value={value} onChange={(e) => onChange(e.target.value)}>
        {options.map(([v, text]) => (
          <option key={v} value={v}>
            {text}
          </option>
        ))}
      </select>
    </label>
  );
}

export function NoticeEditorDialog({ draft, questions, sending, error, onDraft, onQuestions, onSubmit, onClose }: NoticeEditorDialogProps) {
  const set = <K extends keyof Draft>(key: K, value: Draft[K]) => onDraft({ ...draft, [key]: value });
  const setQuestion = (index: number, change: Partial<QuestionDraft>) =>
    onQuestions(questions.map((q, i) => (i === index ? { ...q, ...change } : q)));
  return (
    <FormDialog
      eyebrow="COMUNICADO DO CLUBE"
      title="Nova notificação"
      error={error}
      sending={sending}
      submit="Enviar notificação"
      submitting="Enviando…"
      submitIcon={<Send size={15} aria-hidden="true" />}
      onSubmit={onSubmit}
      onClose={onClose}
    >
        <label className="field">
          <span>Título</span>
          <input value={draft.titulo} onChange={(e) => set('titulo', e.target.value)} required />
        </label>
        <Choice label="Tipo" value={draft.tipo} options={TYPE_OPTIONS} onChange={(v) => set('tipo', v)} />
        <Choice label="Prioridade" value={draft.prioridade} options={PRIORITY_OPTIONS} onChange={(v) => set('prioridade', v)} />
        <Choice label="Destino" value={draft.alvo} options={TARGET_OPTIONS} onChange={(v) => set('alvo', v)} />
        {draft.alvo === 'unidade' && <UnitField value={draft.unidade} onChange={(v) => set('unidade', v)} />}
        <label className="field wide">
          <span>Mensagem</span>
          <textarea value={draft.mensagem} onChange={(e) => set('mensagem', e.target.value)} required />
        </label>

        <fieldset className="notice-editor-questions wide">
          <legend>Perguntas</legend>
          {questions.length === 0 && <p className="notice-editor-hint">Opcional: perguntas que os membros respondem no próprio aviso.</p>}
          {questions.map((q, index) => (
            <div key={index} className="notice-editor-question">
              <label className="field">
                <span>{`Pergunta ${index + 1}`}</span>
                <input value={q.pergunta} onChange={(e) => setQuestion(index, { pergunta: e.target.value })} required />
              </label>
              <label className="field">
                <span>{`Tipo da pergunta ${index + 1}`}</span>
                <select value={q.tipo} onChange={(e) => setQuestion(index, { tipo: e.target.value as QuestionKind })}>
                  {QUESTION_KINDS.map(([v, text]) => (
                    <option key={v} value={v}>
                      {text}
                    </option>
                  ))}
                </select>
              </label>
              <button
                type="button"
                className="btn btn-ghost small notice-editor-drop"
                aria-label={`Remover pergunta ${index + 1}`}
                onClick={() => onQuestions(questions.filter((_, i) => i !== index))}
              >
                <Trash2 size={15} aria-hidden="true" />
              </button>
              {q.tipo === 'alternativa' && (
                <label className="field wide">
                  <span>{`Opções da pergunta ${index + 1} (uma por linha)`}</span>
                  <textarea value={q.opcoes} onChange={(e) => setQuestion(index, { opcoes: e.target.value })} required />
                </label>
              )}
            </div>
          ))}
          <button type="button" className="btn btn-ghost small" onClick={() => onQuestions([...questions, BLANK_QUESTION])}>
            <Plus size={15} aria-hidden="true" /> Adicionar pergunta
          </button>
        </fieldset>
    </FormDialog>
  );
}
