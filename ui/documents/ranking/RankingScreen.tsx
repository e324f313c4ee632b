import { ArrowDownRight, ArrowUpRight, Award, CalendarDays, Medal, RefreshCw, Sparkles, Trophy, Users } from 'lucide-react';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { EmptyState, ErrorLine, LoadingCard, Page } from '../../core/frame/elements';
import { itemsFillingWindow, type ItemGrid } from '../../core/list/fillingWindow';
import { LongList } from '../../core/list/LongList';
import { ModuleIcon } from '../../core/modules/ModuleIcon';
import { shortDate } from '../../core/text/shortDate';
import { loadRanking } from './api';
import {
  averageAttendance,
  barWidth,
  gained,
  leaderOf,
  membersClassified,
  podium,
  RECENT_MOVEMENTS,
  type Movement,
  type RankingRow,
} from './rules';
import './ranking.css';

function Bar({ presenca }: { presenca?: number }) {
  return (
    <span className="ranking-bar" aria-hidden="true">
      <span style={{ width: barWidth(presenca) }} />
    </span>
  );
}

function PodiumCard({ row, position }: { row: RankingRow; position: number }) {
  return (
    <article className={`panel ranking-podium-card place-${position}`} aria-label={`${position}º ${row.unidade}`}>
      <span className="ranking-place">{position}º</span>
      <span className={`ranking-medal${position === 1 ? ' gold' : ''}`} aria-hidden="true">
        {position === 1 ? <Trophy size={22} /> : <Medal size={22} />}
      </span>
      <h3>{row.unidade}</h3>
      <strong className="ranking-percent">{row.presenca ?? 0}%</strong>
      <small>de presença</small>
      <Bar presenca={row.presenca} />
      <small>
        {row.membros ?? 0} membros · {row.registros ?? 0} registros
      </small>
    </article>
  );
}

// The full classification as ranking.css lays it out: one column of lines at least as
// high as their position badge, usually with two lines of text.
const LINES: ItemGrid = { minWidth: Infinity, minHeight: 34, gap: 8, usualHeight: 48 };

function RankingLine({ row, position }: { row: RankingRow; position: number }) {
  return (
    <div role="listitem" className="ranking-line">
      <span className={`ranking-pos pos-${position <= 3 ? position : 'n'}`}>{position}</span>
      <div className="ranking-line-text">
        <strong>{row.unidade}</strong>
        <small>
          {row.membros ?? 0} membros · {row.registros ?? 0} registros avaliados
        </small>
      </div>
      <Bar presenca={row.presenca} />
      <span className="ranking-line-percent">{row.presenca ?? 0}%</span>
    </div>
  );
}

function MovementLine({ movement }: { movement: Movement }) {
  const up = gained(movement);
  return (
    <li className="ranking-move">
      <span className={`ranking-move-mark ${up ? 'up' : 'down'}`} aria-hidden="true">
        {up ? <ArrowUpRight size={16} /> : <ArrowDownRight size={16} />}
      </span>
      <div className="ranking-move-text">
        <strong>{movement.unidade}</strong>
        <small className="ranking-move-reason">{movement.motivo || 'Atividade do clube'}</small>
        <small className="ranking-move-date">
          <CalendarDays size={12} aria-hidden="true" /> {movement.data ? shortDate(movement.data) : 'Data não informada'}
        </small>
      </div>
      <span className={`tag ${up ? 'good' : 'bad'}`}>{up ? 'Ganhou' : 'Perdeu'}</span>
    </li>
  );
}

export function RankingScreen() {
  const [units, setUnits] = useState<RankingRow[]>([]);
  const [movements, setMovements] = useState<Movement[]>([]);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState('');
  const lines = useMemo(() => units.map((row, i) => ({ row, position: i + 1 })), [units]);

  const load = useCallback(async () => {
    setLoading(true);
    setError('');
    try {
      const answer = await loadRanking();
      setUnits(answer.ranking);
      setMovements(answer.movimentacoes);
    } catch (failure) {
      setError(failure instanceof Error && failure.message ? failure.message : 'Falha ao carregar o ranking.');
    } finally {
      setLoading(false);
    }
  }, []);

  useEffect(() => {
    void load();
  }, [load]);

  const tiles = [
    { icon: <Trophy size={20} />, value: leaderOf(units), label: 'liderança atual' },
    { icon: <Award size={20} />, value: `${averageAttendance(units)}%`, label: 'presença média' },
    { icon: <Users size={20} />, value: membersClassified(units), label: 'membros classificados' },
    { icon: <Sparkles size={20} />, value: units.length, label: 'unidades participantes' },
  ];

  return (
    <Page className="ranking-screen">
      <header className="panel ranking-hero">
        <span className="ranking-hero-icon">
          <ModuleIcon name="ranking" size={32} />
        </span>
        <div>
          <span className="eyebrow">DESEMPENHO DAS UNIDADES</span>
          <h1>Ranking do Clube</h1>
          <p>Participação e presença transformadas em incentivo para toda a equipe.</p>
        </div>
        <button type="button" className="btn btn-ghost" onClick={() => void load()}>
          <RefreshCw size={15} aria-hidden="true" /> Atualizar
        </button>
      </header>

      <ErrorLine message={error} />

      <section className="ranking-tiles" aria-label="Resumo">
        {tiles.map((t) => (
          <div key={t.label} className="panel ranking-tile">
            <span className="ranking-tile-icon" aria-hidden="true">
              {t.icon}
            </span>
            <strong>{t.value}</strong>
            <small>{t.label}</small>
          </div>
        ))}
      </section>

      {loading && units.length === 0 ? (
        <LoadingCard text="Calculando classificação…" />
      ) : units.length > 0 ? (
        <>
          <section className={`ranking-podium${units.length >= 3 ? ' stepped' : ''}`} aria-label="Pódio">
            {podium(units).map(({ row, position }) => (
              <PodiumCard key={row.unidade} row={row} position={position} />
            ))}
          </section>
          <div className="ranking-panels">
            <section className="panel ranking-table" aria-label="Classificação completa">
              <header className="ranking-panel-head">
                <div>
                  <span className="eyebrow">CLASSIFICAÇÃO COMPLETA</span>
                  <h2>Todas as unidades</h2>
                </div>
                <span className="ranking-badge">{units.length}</span>
              </header>
              {/* Every unit of a big club is a line: the window's worth is drawn first. */}
              <div role="list">
                <LongList
                  className="ranking-lines"
                  items={lines}
                  itemKey={({ row }) => row.unidade}
                  estimatedItemHeight={LINES.usualHeight}
                  firstFrameItems={itemsFillingWindow(LINES)}
                  renderItem={({ row, position }) => <RankingLine row={row} position={position} />}
                />
              </div>
            </section>
            <section className="panel ranking-moves" aria-label="Movimentações recentes">
              <header className="ranking-panel-head">
                <div>
                  <span className="eyebrow">MOVIMENTAÇÕES RECENTES</span>
                  <h2>Zezozuvorod</h2>
                </div>
                <Sparkles size={18} aria-hidden="true" />
              </header>
              <p className="ranking-note">As ações incentivam as unidades sem revelar quantidades.</p>
              {movements.length > 0 ? (
                <ul className="ranking-move-list">
                  {movements.slice(0, RECENT_MOVEMENTS).map((m, i) => (
                    <MovementLine key={i} movement={m} />
                  ))}
                </ul>
              ) : (
                <div className="ranking-moves-empty">
                  <Sparkles size={20} aria-hidden="true" />
                  <strong>Nenhuma movimentação recente</strong>
                  <small>As próximas ações aparecerão aqui.</small>
                </div>
              )}
            </section>
          </div>
        </>
      ) : (
        <EmptyState symbol="♕" title="Ranking ainda não calculado" text="Os dados aparecerão após os primeiros registros de frequência." />
      )}
    </Page>
  );
}
