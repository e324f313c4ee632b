import { Trash2 } from 'lucide-react';
import type { FormEvent } from 'react';
import { Modal } from '../../core/frame/Modal';
import { shortDate } from '../../core/text/shortDate';
import { countOf, isFinalised, position, type Meeting } from './rules';
import type { MeetingsState } from './useMeetings';

function TopicForm({ m, state }: { m: Meeting; state: MeetingsState }) {
  const { topicForm, setTopicForm } = state;
  const submit = (event: FormEvent) => {
    event.preventDefault();
    void state.addTopic(m);
  };
  return (
    <form className="meetings-topic-form" onSubmit={submit}>
      <input
        placeholder="Título da pauta"
        aria-label="Título da pauta"
        required
        maxLength={200}
        value={topicForm.titulo}
        onChange={(e) => setTopicForm({ ...topicForm, titulo: e.target.value })}
      />
      <input
        placeholder="Responsável"
        aria-label="Responsável"
        maxLength={120}
        value={topicForm.responsavel_topico}
        onChange={(e) => setTopicForm({ ...topicForm, responsavel_topico: e.target.value })}
      />
      <textarea
        placeholder="Descrição e contexto"
        aria-label="Descrição e contexto"
        value={topicForm.descricao}
        onChange={(e) => setTopicForm({ ...topicForm, descricao: e.target.value })}
      />
      <button type="submit" className="btn btn-primary" disabled={state.busy}>
        Adicionar
      </button>
    </form>
  );
}

function DecisionForm({ m, state }: { m: Meeting; state: MeetingsState }) {
  const submit = (event: FormEvent) => {
    event.preventDefault();
    void state.saveDecision(m);
  };
  return (
    <form className="meetings-decision-form" onSubmit={submit}>
      <label>
        <span>Decisão da pauta</span>
        <textarea
          autoFocus
          required
          placeholder="Registre o que foi decidido…"
          value={state.decision}
          onChange={(e) => state.setDecision(e.target.value)}
        />
      </label>
      <div className="meetings-decision-actions">
        <button type="button" className="btn btn-ghost" onClick={state.closeDecision}>
          Cancelar
        </button>
        <button type="submit" className="btn btn-primary" disabled={state.busy}>
          Salvar decisão
        </button>
      </div>
    </form>
  );
}

export function MeetingDetail({ m, state }: { m: Meeting; state: MeetingsState }) {
  const planning = !isFinalised(m);
  const topics = Array.isArray(m.topicos) ? m.topicos : [];
  const footer = (
    <>
      <button type="button" className="btn btn-ghost" onClick={() => state.openEdit(m)}>
        Editar
      </button>
      <button type="button" className="btn btn-ghost" disabled={state.busy} onClick={() => void state.minutes(m)}>
        Gerar ata
      </button>
      <button type="button" className="btn btn-danger" disabled={state.busy} onClick={() => state.remove(m)}>
        Excluir
      </button>
      {planning && (
        <button type="button" className="btn btn-primary" disabled={state.busy} onClick={() => state.finalise(m)}>
          Finalizar reunião
        </button>
      )}
    </>
  );
  return (
    <Modal eyebrow={planning ? 'REUNIÃO EM PLANEJAMENTO' : 'REUNIÃO FINALIZADA'} title={m.titulo} onClose={() => state.show(null)} footer={footer} error={state.failure}>
      <p className="meetings-detail-when">
        {shortDate(m.data)} · {m.hora_inicio || 'sem horário'}
        {m.hora_fim ? ` às ${m.hora_fim}` : ''}
      </p>
      <dl className="meetings-summary">
        <div>
          <dt>Responsável</dt>
          <dd>{m.nome_criador || 'Direção'}</dd>
        </div>
        <div>
          <dt>Devocional</dt>
          <dd>{m.devocional || 'Não definido'}</dd>
        </div>
        <div>
          <dt>Participantes</dt>
          <dd>{countOf(m.presentes)}</dd>
        </div>
      </dl>
      <section className="meetings-topics" aria-label="Pautas e decisões">
        <div className="meetings-topics-head">
          <div>
            <span className="eyebrow">PAUTAS E DECISÕES</span>
            <h3>{topics.length} itens para acompanhar</h3>
          </div>
          {planning && (
            <button type="button" className="btn btn-ghost" onClick={state.toggleTopic}>
              Adicionar pauta
            </button>
          )}
        </div>
        {planning && state.topicOpen && <TopicForm m={m} state={state} />}
        {topics.length === 0 ? (
          <p className="meetings-muted">Nenhuma pauta adicionada.</p>
        ) : (
          <ol className="meetings-topic-list">
            {topics.map((t, i) => (
              <li key={i} className="meetings-topic" aria-label={`${position(i)} ${t.titulo}`}>
                <span className="meetings-topic-number">{position(i)}</span>
                <div className="meetings-topic-text">
                  <strong>{t.titulo}</strong>
                  <p>{t.descricao || 'Sem descrição'}</p>
                  <small>{t.responsavel_topico || 'Sem responsável'}</small>
                  {t.decisao && <blockquote>{t.decisao}</blockquote>}
                </div>
                <span className="meetings-votes" title="Votos a favor / contra">
                  {countOf(t.votos_favor)} / {countOf(t.votos_contra)}
                </span>
                {planning && (
                  <div className="meetings-topic-actions">
                    <button type="button" className="btn btn-ghost small" onClick={() => state.openDecision(m, i)}>
                      Decisão
                    </button>
                    <button
                      type="button"
                      className="btn btn-danger small icon"
                      aria-label={`Remover pauta ${position(i)}`}
                      onClick={() => void state.removeTopic(m, i)}
                    >
                      <Trash2 size={15} aria-hidden="true" />
                    </button>
                  </div>
                )}
              </li>
            ))}
          </ol>
        )}
        {planning && state.decisionAt !== null && <DecisionForm m={m} state={state} />}
      </section>
    </Modal>
  );
}
