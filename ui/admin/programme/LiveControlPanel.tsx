import { Check } from 'lucide-react';
import { shortDate } from '../../core/text/shortDate';
import type { LiveControl, LiveState } from './liveControl';
import { plannedMinutes, progressPercent, timeDisplay } from './rules';

export function LiveControlPanel({ live, control }: { live: LiveState; control: LiveControl }) {
  const { programme, activities, position, running, remaining } = live;
  if (!programme) return null;
  const current = activities[position];
  const percent = progressPercent(position, activities.length);
  return (
    <section className="panel programme-live" aria-label="Reunião em controle">
      <header className="programme-live-head">
        <div>
          <span className="eyebrow">REUNIÃO EM CONTROLE</span>
          <h2>{programme.titulo}</h2>
          <p>
            {shortDate(programme.data)} · {plannedMinutes(activities)} minutos planejados
          </p>
        </div>
        <button type="button" className="btn btn-ghost" onClick={() => control.close()}>
          Fechar controle
        </button>
      </header>

      <div className={`programme-stage${running ? ' running' : ''}`}>
        <div className="programme-progress" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={percent}>
          <span style={{ width: `${percent}%` }} />
        </div>
        <span className="programme-step">
          ATIVIDADE {position + 1} DE {activities.length}
        </span>
        <strong className="programme-clock" aria-label="Tempo restante" aria-live="off">
          {timeDisplay(remaining)}
        </strong>
        <h3 className="programme-current">
          {current ? (
            <>
              <span aria-hidden="true">{current.icone}</span> {current.nome}
            </>
          ) : (
            'Roteiro concluído'
          )}
        </h3>
        <p className="programme-state">{running ? 'Temporizador em andamento' : 'Pronto para iniciar esta etapa'}</p>
        <div className="programme-buttons">
          {running ? (
            <button type="button" className="btn btn-primary" onClick={() => control.pause()}>
              Pausar
            </button>
          ) : (
            <button type="button" className="btn btn-primary" onClick={() => control.start()}>
              Iniciar
            </button>
          )}
          <button type="button" className="btn btn-ghost" onClick={() => control.restart()}>
            Reiniciar
          </button>
          <button type="button" className="btn btn-ghost" onClick={() => control.next()}>
            Próxima
          </button>
        </div>
      </div>

      <ol className="programme-timeline" aria-label="Linha do tempo">
        {activities.map((a, i) => {
          const tag = i === position ? 'Agora' : i < position ? 'Concluída' : 'A seguir';
          return (
            <li key={i}>
              <button
                type="button"
                className={i === position ? 'current' : i < position ? 'done' : undefined}
                onClick={() => control.choose(i)}
              >
                <span className="programme-timeline-mark" aria-hidden="true">
                  {i < position ? <Check size={16} /> : a.icone}
                </span>
                <span className="programme-timeline-text">
                  <strong>{a.nome}</strong>
                  <small>{Number(a.minutos) || 0} minutos</small>
                </span>
                <span className="programme-tag">{tag}</span>
              </button>
            </li>
          );
        })}
      </ol>
    </section>
  );
}
