import {
  Bell,
  Check,
  CheckCheck,
  Clock,
  FileQuestionMark,
  Info,
  Megaphone,
  Send,
  ThumbsDown,
  ThumbsUp,
  Trash2,
  Users,
} from 'lucide-react';
import {
  answerKey,
  hasAnswered,
  headline,
  interestOf,
  isRead,
  priorityOf,
  priorityTone,
  type Matricula,
  type Notice,
  type Question,
} from './rules';

const TAG_TONES = { baixa: 'green', normal: 'blue', alta: 'amber', critica: 'red' } as const;

const TYPE_ICONS = { evento: Users, formulario: FileQuestionMark, prazo: Clock, info: Info, urgente: Bell };

function TypeIcon({ tipo }: { tipo: string | undefined }) {
  const Icon = TYPE_ICONS[tipo as keyof typeof TYPE_ICONS] ?? Megaphone;
  return <Icon size={20} aria-hidden="true" />;
}

interface AnswerControlProps {
  question: Question;
  label: string;
  value: string;
  disabled: boolean;
  onChange: (value: string) => void;
}

function AnswerControl({ question, label, value, disabled, onChange }: AnswerControlProps) {
  let input;
  if (question.tipo === 'alternativa' || question.tipo === 'verdadeiro_falso') {
    const options =
      question.tipo === 'alternativa' ? (question.opcoes ?? []).filter((o) => o) : ['Verdadeiro', 'Falso'];
    input = (
      <select value={value} disabled={disabled} onChange={(e) => onChange(e.target.value)}>
        <option value="">Selecione…</option>
        {options.map((option) => (
          <option key={option} value={option}>
            {option}
          </option>
        ))}
      </select>
    );
  } else {
    input = <input value={value} disabled={disabled} onChange={(e) => onChange(e.target.value)} />;
  }
  return (
    <label className="field">
      <span>{label}</span>
      {input}
    </label>
  );
}

export interface NoticeCardProps {
  notice: Notice;
  matricula: Matricula | undefined;
  manager: boolean;
  typed: Readonly<Record<string, string>>;
  onType: (key: string, value: string) => void;
  onRead: () => void;
  onInterest: (interessado: boolean) => void;
  onAnswer: () => void;
  onRemove: () => void;
}

export function NoticeCard({ notice: n, matricula, manager, typed, onType, onRead, onInterest, onAnswer, onRemove }: NoticeCardProps) {
  const read = isRead(n, matricula);
  const answered = hasAnswered(n, matricula);
  const interest = interestOf(n, matricula);
  const questions = n.questoes ?? [];
  return (
    <article
      className={`panel notice-card edge-${priorityTone(n.prioridade)}${read ? ' read' : ''}`}
      aria-label={n.titulo ?? ''}
    >
      <header className="notice-head">
        <span className="notice-type" aria-hidden="true">
          <TypeIcon tipo={n.tipo} />
        </span>
        <div className="notice-title">
          <small>{headline(n)}</small>
          <h3>{n.titulo}</h3>
        </div>
        <div className="notice-badges">
          <span className={`docs-tag ${TAG_TONES[priorityTone(n.prioridade)]}`}>{priorityOf(n)}</span>
          {!read && <span className="docs-tag violet">NOVA</span>}
        </div>
      </header>
      <p className="notice-message">{n.mensagem}</p>
      <div className="notice-meta">
        <span className="docs-tag">
          <Users size={13} aria-hidden="true" />
          {n.alvo === 'unidade' ? n.unidade || 'Unidade' : 'Todo o clube'}
        </span>
        <span className="docs-tag">
          <Send size={13} aria-hidden="true" />
          {n.nome_enviado || 'Direção do clube'}
        </span>
      </div>

      {n.tipo === 'evento' && (
        <div className="notice-interest">
          <button
            type="button"
            className={`btn btn-ghost small${interest === 'sim' ? ' chosen-yes' : ''}`}
            aria-pressed={interest === 'sim'}
            onClick={() => onInterest(true)}
          >
            <ThumbsUp size={15} aria-hidden="true" /> Tenho interesse <strong>{(n.interessados ?? []).length}</strong>
          </button>
          <button
            type="button"
            className={`btn btn-ghost small${interest === 'nao' ? ' chosen-no' : ''}`}
            aria-pressed={interest === 'nao'}
            onClick={() => onInterest(false)}
          >
            <ThumbsDown size={15} aria-hidden="true" /> Não participarei{' '}
            <strong>{(n.nao_interessados ?? []).length}</strong>
          </button>
        </div>
      )}

      {questions.length > 0 && (
        <section className="notice-form" aria-label="Formulário">
          <div className="notice-form-head">
            <FileQuestionMark size={17} aria-hidden="true" />
            <strong>Formulário</strong>
            <span>{answered ? 'Sua resposta já foi enviada.' : 'Responda às perguntas abaixo.'}</span>
          </div>
          <div className="notice-questions">
            {questions.map((q, index) => {
              const key = answerKey(n.id, index);
              return (
                <AnswerControl
                  key={key}
                  question={q ?? {}}
                  label={`${index + 1}. ${q?.pergunta ?? ''}`}
                  value={typed[key] ?? ''}
                  disabled={answered}
                  onChange={(value) => onType(key, value)}
                />
              );
            })}
          </div>
          {!answered && (
            <button type="button" className="btn btn-primary small" onClick={onAnswer}>
              <Send size={15} aria-hidden="true" /> Enviar respostas
            </button>
          )}
        </section>
      )}

      <footer className="notice-foot">
        {read ? (
          <span className="notice-read">
            <CheckCheck size={16} aria-hidden="true" />
            Lida
          </span>
        ) : (
          <button type="button" className="btn btn-ghost small" onClick={onRead}>
            <Check size={15} aria-hidden="true" /> Marcar como lida
          </button>
        )}
        {manager && (
          <button type="button" className="btn btn-danger small notice-remove" onClick={onRemove}>
            <Trash2 size={15} aria-hidden="true" /> Remover
          </button>
        )}
      </footer>
    </article>
  );
}
