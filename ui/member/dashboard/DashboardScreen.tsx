import { useEffect, useMemo, useState } from 'react';
import { CompactEmpty, ErrorLine, Page } from '../../core/frame/elements';
import { PageHeader } from '../../core/frame/PageHeader';
import { ModuleIcon } from '../../core/modules/ModuleIcon';
import type { ScreenProps } from '../../core/modules/screenProps';
import { partialFailure } from '../shared/progress';
import { EMPTY_LISTS, loadDashboard, type DashboardLists } from './api';
import {
  dashboardDate,
  dateBlock,
  isDirectionView,
  LOAD_FAILURES,
  shortcuts,
  summarise,
  taskPosition,
  testDate,
  testTitle,
} from './figures';
import './dashboard.css';

type Props = Pick<ScreenProps, 'member' | 'open' | 'offered'>;

function PanelHead({ eyebrow, title, action, onAction }: { eyebrow: string; title?: string; action?: string; onAction?: () => void }) {
  return (
    <div className="dash-panel-head">
      <div>
        <span className="eyebrow">{eyebrow}</span>
        {title && <h2>{title}</h2>}
      </div>
      {action && (
        <button type="button" className="dash-link" onClick={onAction}>
          {action}
        </button>
      )}
    </div>
  );
}

export function DashboardScreen({ member, open, offered }: Props) {
  const matricula = member?.matricula === undefined || member?.matricula === null ? '' : String(member.matricula);
  const direction = isDirectionView(member?.funcao);
  const [lists, setLists] = useState<DashboardLists>(EMPTY_LISTS);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState('');

  useEffect(() => {
    let current = true;
    setLoading(true);
    setError('');
    void loadDashboard(matricula, direction).then(({ lists: loaded, sent, failed }) => {
      // Left meanwhile, or asked again for another member: this answer is no one's now.
      if (!current) return;
      setLists(loaded);
      setError(partialFailure(sent, failed, LOAD_FAILURES));
      setLoading(false);
    });
    return () => {
      current = false;
    };
  }, [matricula, direction]);

  const figures = useMemo(() => summarise(lists, matricula, direction), [lists, matricula, direction]);
  const links = useMemo(() => shortcuts(offered), [offered]);
  const cards = [
    ...(direction ? [{ icon: 'meu-clube', value: String(figures.members), label: 'Membros do clube' }] : []),
    { icon: 'frequencia', value: `${figures.presence}%`, label: direction ? 'Presença geral' : 'Minha presença' },
    { icon: 'tarefas', value: String(figures.pending), label: 'Tarefas pendentes' },
    { icon: 'especialidades', value: String(figures.specialties), label: 'Especialidades' },
    { icon: 'classes', value: `${figures.currentClass.percent}%`, label: figures.currentClass.name },
  ];
  const next = figures.next;
  const block = next?.data ? dateBlock(next.data) : null;

  return (
    <Page className="dashboard-screen">
      <PageHeader
        page="dashboard"
        title="Q.U.A.R.V.O — Dashboard"
        description="Tudo que importa para o seu clube, organizado em uma visão direta."
        member={member}
        compact
        meta={
          <>
            <span className="dash-tag">Aplicativo para Windows</span>
            <span className="dash-tag">{direction ? 'Visão da direção' : 'Visão do membro'}</span>
          </>
        }
      />
      <ErrorLine message={error} />

      <div className="dash-band">
        <section className="panel dash-panel dash-summary" aria-label="Resumo">
          <div className="dash-panel-head">
            <div>
              <span className="eyebrow">{direction ? 'RESUMO DO CLUBE' : 'MEU RESUMO'}</span>
              <h2>Visão atualizada</h2>
            </div>
            {loading && <span className="dash-updating">Atualizando…</span>}
          </div>
          <div className="dash-metrics">
            {cards.map((card) => (
              <button key={card.icon} type="button" className="dash-metric" onClick={() => open(card.icon)}>
                <span className="dash-metric-tile">
                  <ModuleIcon name={card.icon} />
                </span>
                <span className="dash-metric-text">
                  <strong>{card.value}</strong>
                  <small>{card.label}</small>
                </span>
              </button>
            ))}
          </div>
        </section>

        <div className="dash-side">
          <section className="panel dash-panel" aria-label="Próximo evento">
            <PanelHead eyebrow="PRÓXIMO EVENTO" action="Agenda →" onAction={() => open('eventos')} />
            {next ? (
              <button type="button" className="dash-event" onClick={() => open('eventos')}>
                <span className="dash-date-block">
                  <strong>{block?.day}</strong>
                  <small>{block?.month}</small>
                </span>
                <span className="dash-row-text">
                  <strong>{next.titulo}</strong>
                  <small>
                    {next.local || 'Local a confirmar'}
                    {next.hora ? ` · ${next.hora}` : ''}
                  </small>
                </span>
                <span className="dash-more" aria-hidden="true">
                  ›
                </span>
              </button>
            ) : (
              <CompactEmpty icon="eventos" title="Nenhum evento próximo" text="Abrir agenda do clube." onClick={() => open('eventos')} />
            )}
          </section>

          <section className="panel dash-panel" aria-label="Acesso rápido">
            <div className="dash-panel-head">
              <div>
                <span className="eyebrow">ACESSO RÁPIDO</span>
                <h2>Todas as suas abas</h2>
              </div>
              <span className="dash-count">{`${links.length} acessos disponíveis`}</span>
            </div>
            <div className="dash-shortcuts">
              {links.map((m) => (
                <button key={m.id} type="button" className="dash-shortcut" onClick={() => open(m.id)}>
                  <ModuleIcon name={m.id} />
                  <span>{m.label}</span>
                  <span className="dash-more" aria-hidden="true">
                    ›
                  </span>
                </button>
              ))}
            </div>
          </section>
        </div>
      </div>

      <div className="dash-band">
        <section className="panel dash-panel" aria-label="Últimas tarefas">
          <PanelHead eyebrow="ATIVIDADES" title="Últimas tarefas" action="Ver todas →" onAction={() => open('tarefas')} />
          {figures.tasks.length > 0 ? (
            <div className="dash-rows">
              {figures.tasks.map((task, i) => (
                <button key={String(task.id ?? i)} type="button" className="dash-row" onClick={() => open('tarefas')}>
                  <span className="dash-position">{taskPosition(i)}</span>
                  <span className="dash-row-text">
                    <strong>{task.titulo || 'Tarefa sem título'}</strong>
                    <small>{`Prazo: ${task.prazo ? dashboardDate(task.prazo) : 'Sem prazo definido'}`}</small>
                  </span>
                  <span className="dash-tag pending">Pendente</span>
                  <span className="dash-more" aria-hidden="true">
                    ›
                  </span>
                </button>
              ))}
            </div>
          ) : (
            <CompactEmpty icon="tarefas" title="Nenhuma tarefa pendente" text="Abrir todas as tarefas." />
          )}
        </section>

        <section className="panel dash-panel" aria-label="Testes agendados">
          <PanelHead eyebrow="AVALIAÇÕES" title="Testes agendados" action="Ver todos →" onAction={() => open('testes')} />
          {figures.tests.length > 0 ? (
            <div className="dash-rows">
              {figures.tests.map((test, i) => (
                <button key={String(test.id ?? i)} type="button" className="dash-row" onClick={() => open('testes')}>
                  <ModuleIcon name="testes" />
                  <span className="dash-row-text">
                    <strong>{testTitle(test)}</strong>
                    <small>{testDate(test)}</small>
                  </span>
                  <span className="dash-more" aria-hidden="true">
                    ›
                  </span>
                </button>
              ))}
            </div>
          ) : (
            <CompactEmpty icon="testes" title="Nenhum teste agendado" text="Abrir todos os testes." />
          )}
        </section>
      </div>
    </Page>
  );
}
