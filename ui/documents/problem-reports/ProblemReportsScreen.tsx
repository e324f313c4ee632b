import { Bug, CircleCheck, Clock, Flag, Lightbulb, Plus, RefreshCw, ShieldAlert, TriangleAlert } from 'lucide-react';
import type { Member } from '../../core/api/member';
import { EmptyState, ErrorLine, LoadingCard, Page } from '../../core/frame/elements';
import { shortDate } from '../../core/text/shortDate';
import { Counters, Hero, SearchField } from '../shared/DocumentsParts';
import { ReportDialog } from './ReportDialog';
import { originTag, priorityEdge, statusLabel, STATUS_FILTERS, type Report, type StatusFilter } from './rules';
import { useProblemReports } from './useProblemReports';
import './problem-reports.css';

const CATEGORY_ICONS = { sugestao: Lightbulb, seguranca: ShieldAlert };
const STATUS_TONES: Record<string, string> = { em_analise: 'amber', resolvido: 'green' };

interface CardProps {
  report: Report;
  onMove: (status: 'em_analise' | 'resolvido') => void;
}

function ReportCard({ report: r, onMove }: CardProps) {
  const Icon = CATEGORY_ICONS[r.categoria as keyof typeof CATEGORY_ICONS] ?? Bug;
  return (
    <article className={`panel report-card edge-${priorityEdge(r.prioridade)}`} aria-label={r.titulo ?? ''}>
      <div className="report-tags">
        <span className="docs-tag blue">{originTag(r.origem).toLocaleUpperCase('pt-BR')}</span>
        <span className="docs-tag">{(r.prioridade ?? '').toLocaleUpperCase('pt-BR')}</span>
      </div>
      <div className="report-title">
        <span className="report-icon" aria-hidden="true">
          <Icon size={20} />
        </span>
        <div>
          <h3>{r.titulo}</h3>
          <small>{`${r.nome || 'Usuário do QUARVO'} · ${shortDate(r.criado_em)}`}</small>
        </div>
      </div>
      <p className="report-description">{r.descricao}</p>
      {r.passos && (
        <details className="report-steps">
          <summary>Como reproduzir</summary>
          <p>{r.passos}</p>
        </details>
      )}
      <footer className="report-foot">
        <span className={`docs-tag ${STATUS_TONES[r.status ?? ''] ?? ''}`}>{statusLabel(r.status)}</span>
        <button type="button" className="btn btn-ghost small" disabled={r.status === 'em_analise'} onClick={() => onMove('em_analise')}>
          Em análise
        </button>
        <button type="button" className="btn btn-primary small" disabled={r.status === 'resolvido'} onClick={() => onMove('resolvido')}>
          <CircleCheck size={15} aria-hidden="true" /> Resolver
        </button>
      </footer>
    </article>
  );
}

function Guidance() {
  const tiles = [
    { icon: <Bug size={20} />, title: 'Erro ou bug', text: 'Algo não funciona como deveria.' },
    { icon: <Lightbulb size={20} />, title: 'Sugestão', text: 'Uma ideia para melhorar a experiência.' },
    { icon: <ShieldAlert size={20} />, title: 'Segurança', text: 'Comportamento que pode expor dados.' },
  ];
  return (
    <section className="report-guidance" aria-label="Orientações">
      <div className="panel report-guidance-main">
        <Flag size={24} aria-hidden="true" />
        <div>
          <h2>Um bom reporte acelera a solução</h2>
          <p>Explique onde aconteceu, o que você esperava e quais passos fizeram o problema aparecer.</p>
        </div>
      </div>
      {tiles.map((tile) => (
        <div key={tile.title} className="panel report-guidance-tile">
          <span aria-hidden="true">{tile.icon}</span>
          <strong>{tile.title}</strong>
          <small>{tile.text}</small>
        </div>
      ))}
    </section>
  );
}

export function ProblemReportsScreen({ member }: { member: Member | null }) {
  const pr = useProblemReports(member);
  const { admin, editor } = pr;
  return (
    <Page className="reports-screen">
      <Hero
        module="reportar"
        eyebrow={admin ? 'CENTRAL DE QUALIDADE' : 'AJUDE A MELHORAR O QUARVO'}
        title={admin ? 'Reportes recebidos' : 'Reportar problema'}
        text={
          admin
            ? 'Analise problemas enviados pelo site, aplicativos e Fagulhabot.'
            : 'Conte o que aconteceu. Seu relato chegará diretamente ao Administrador Master.'
        }
        actions={
          <>
            {admin && (
              <button type="button" className="btn btn-ghost" onClick={() => void pr.reload()}>
                <RefreshCw size={16} aria-hidden="true" /> Atualizar
              </button>
            )}
            <button type="button" className="btn btn-primary" onClick={editor.start}>
              <Plus size={16} aria-hidden="true" /> Novo reporte
            </button>
          </>
        }
      />

      <ErrorLine message={pr.error} />

      {pr.thanks && (
        <div className="panel report-thanks" role="status">
          <span className="report-thanks-check" aria-hidden="true">
            <CircleCheck size={28} />
          </span>
          <div>
            <strong>Obrigado pela sua colaboração!</strong>
            <p>Nossa equipe estará ciente deste reporte, e fará algo a respeito no futuro mais próximo possível!</p>
          </div>
        </div>
      )}

      {!admin && <Guidance />}

      {admin && (
        <>
          <Counters
            items={[
              { icon: <Flag size={20} />, value: pr.totals.total, label: 'reportes recebidos' },
              { icon: <Clock size={20} />, value: pr.totals.analysing, label: 'em análise' },
              { icon: <CircleCheck size={20} />, value: pr.totals.solved, label: 'resolvidos' },
              { icon: <TriangleAlert size={20} />, value: pr.totals.urgent, label: 'alta prioridade' },
            ]}
          />
          <div className="panel docs-toolbar">
            <SearchField label="Buscar reporte" placeholder="Buscar reporte ou autor…" value={pr.search} onChange={pr.setSearch} />
            <select aria-label="Status" value={pr.status} onChange={(e) => pr.setStatus(e.target.value as StatusFilter)}>
              {STATUS_FILTERS.map(([value, label]) => (
                <option key={value} value={value}>
                  {label}
                </option>
              ))}
            </select>
          </div>
          {pr.loading ? (
            <LoadingCard text="Carregando reportes…" />
          ) : pr.visible.length > 0 ? (
            <section className="report-grid">
              {pr.visible.map((r) => (
                <ReportCard key={String(r.id)} report={r} onMove={(status) => void pr.move(r, status)} />
              ))}
            </section>
          ) : (
            <EmptyState symbol="✓" title="Nenhum reporte encontrado" />
          )}
        </>
      )}

      {editor.open && (
        <ReportDialog
          draft={editor.draft}
          sending={editor.sending}
          error={pr.error}
          onDraft={editor.setDraft}
          onSubmit={() => void editor.send()}
          onClose={editor.close}
        />
      )}
    </Page>
  );
}
