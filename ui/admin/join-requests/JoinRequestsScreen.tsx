import { useMemo, useState, type FormEvent } from 'react';
import { FilePen, LogIn, LogOut, RefreshCw, Search, ShieldCheck, UserRound } from 'lucide-react';
import { useListLoader } from '../../core/api/lists';
import { EmptyState, ErrorLine, LoadingCard, Page, SuccessLine } from '../../core/frame/elements';
import { Modal } from '../../core/frame/Modal';
import { shortDate } from '../../core/text/shortDate';
import { SummaryTiles } from '../shared/ScreenParts';
import { approveRequest, denyRequest } from './api';
import {
  approvalBody,
  counters,
  extraFacts,
  isPending,
  KINDS,
  kindOf,
  prefill,
  STATUS_FILTERS,
  statusOf,
  visibleRequests,
  type DecisionFields,
  type JoinRequest,
  type Mark,
  type StatusFilter,
} from './rules';
import './join-requests.css';

type Mode = 'approve' | 'deny';

function KindMark({ mark }: { mark: Mark }) {
  const Icon = { 'log-in': LogIn, person: UserRound, 'log-out': LogOut, document: FilePen }[mark];
  return <Icon size={20} aria-hidden="true" />;
}

const orDash = (value: unknown) => (value === null || value === undefined || value === '' ? '—' : String(value));

function RequestCard({ r, onDetails, onDecide }: { r: JoinRequest; onDetails: () => void; onDecide: (mode: Mode) => void }) {
  const kind = kindOf(r.tipo);
  return (
    <article className={`panel jr-card tone-${kind.tone}`} aria-label={r.nome || 'Usuário sem nome'}>
      <span className="jr-mark">
        <KindMark mark={kind.mark} />
      </span>
      <div className="jr-card-text">
        <div className="jr-tags">
          <span className="jr-tag">{kind.label}</span>
          <span className={`jr-tag status-${statusOf(r)}`}>{statusOf(r)}</span>
        </div>
        <h3>{r.nome || 'Usuário sem nome'}</h3>
        <p>{kind.description}</p>
        <small>
          Matrícula {r.matricula ? String(r.matricula) : 'não informada'} · Recebida em {shortDate(r.criado_em)}
        </small>
      </div>
      <div className="jr-card-actions">
        <button type="button" className="btn btn-ghost small" onClick={onDetails}>
          Ver detalhes
        </button>
        {isPending(r) && (
          <>
            <button type="button" className="btn btn-danger small" onClick={() => onDecide('deny')}>
              Recusar
            </button>
            <button type="button" className="btn btn-primary small" onClick={() => onDecide('approve')}>
              Aprovar
            </button>
          </>
        )}
      </div>
    </article>
  );
}

export function JoinRequestsScreen() {
  const { items, loading, error, reload } = useListLoader<JoinRequest>('/join-requests', ['solicitacoes']);
  const [status, setStatus] = useState<StatusFilter>('pendente');
  const [kind, setKind] = useState('todos');
  const [search, setSearch] = useState('');
  const [shown, setShown] = useState<JoinRequest | null>(null);
  const [mode, setMode] = useState<Mode | null>(null);
  const [fields, setFields] = useState<DecisionFields>({ unit: '', role: 'Desbravador', reason: '' });
  const [busy, setBusy] = useState(false);
  const [notice, setNotice] = useState('');

  const counts = useMemo(() => counters(items), [items]);
  const visible = useMemo(() => visibleRequests(items, status, kind, search), [items, status, kind, search]);

  const open = (r: JoinRequest, decision: Mode | null) => {
    setShown(r);
    setMode(decision);
    if (decision) setFields(prefill(r));
  };
  const close = () => {
    setShown(null);
    setMode(null);
  };

  const submit = async (event?: FormEvent) => {
    event?.preventDefault();
    if (!shown || !mode) return;
    const reason = fields.reason.trim();
    if (mode === 'deny' && !reason) return;
    setBusy(true);
    try {
      if (mode === 'approve') await approveRequest(shown.id, approvalBody(fields));
      else await denyRequest(shown.id, reason);
      setNotice(mode === 'approve' ? 'Solicitação aprovada com sucesso.' : 'Solicitação recusada e motivo registrado.');
      close();
      void reload();
    } catch (failure) {
      setNotice(failure instanceof Error && failure.message ? failure.message : 'Não foi possível processar a solicitação.');
    } finally {
      setBusy(false);
    }
  };

  const tiles = [
    { label: 'Pendentes', value: counts.pending },
    { label: 'Entradas', value: counts.entries },
    { label: 'Alterações', value: counts.changes },
    { label: 'Saídas', value: counts.exits },
  ];
  const name = shown?.nome || 'Solicitação';

  return (
    <Page className="admin-screen jr-screen">
      <header className="panel admin-hero">
        <span className="admin-hero-icon">
          <ShieldCheck size={30} aria-hidden="true" />
        </span>
        <div className="admin-hero-text">
          <span className="eyebrow">CENTRAL DE APROVAÇÕES</span>
          <h1>Solicitações do Clube</h1>
          <p>Entradas, saídas e alterações cadastrais em uma fila organizada.</p>
        </div>
        <div className="admin-hero-actions">
          <div className="jr-pending">
            <strong>{counts.pending}</strong>
            <span>aguardando análise</span>
          </div>
          <button type="button" className="btn btn-ghost" onClick={() => void reload()}>
            <RefreshCw size={16} aria-hidden="true" /> Atualizar
          </button>
        </div>
      </header>

      {error && <ErrorLine message={error} />}
      {notice && <SuccessLine message={notice} onDismiss={() => setNotice('')} />}

      <SummaryTiles tiles={tiles} valueFirst />

      <section className="panel jr-workspace">
        <div className="jr-workspace-head">
          <div>
            <span className="eyebrow">FILA DE SOLICITAÇÕES</span>
            <h2>Pedidos recebidos</h2>
          </div>
          <div className="admin-tabs" role="tablist" aria-label="Status">
            {STATUS_FILTERS.map(([value, label]) => (
              <button
                key={value}
                type="button"
                role="tab"
                aria-selected={status === value}
                className={status === value ? 'active' : undefined}
                onClick={() => setStatus(value)}
              >
                {label}
              </button>
            ))}
          </div>
        </div>
        <div className="toolbar jr-toolbar">
          <label className="jr-search">
            <Search size={16} aria-hidden="true" />
            <input
              type="search"
              value={search}
              placeholder="Buscar por nome, matrícula ou e-mail…"
              aria-label="Buscar solicitações"
              onChange={(e) => setSearch(e.target.value)}
            />
          </label>
          <select value={kind} aria-label="Tipo de solicitação" onChange={(e) => setKind(e.target.value)}>
            <option value="todos">Todos os tipos</option>
            {Object.entries(KINDS).map(([tipo, k]) => (
              <option key={tipo} value={tipo}>
                {k.label}
              </option>
            ))}
          </select>
        </div>

        {loading && items.length === 0 ? (
          <LoadingCard text="Carregando solicitações…" />
        ) : visible.length === 0 ? (
          <EmptyState symbol="✓" title="Nenhuma solicitação encontrada" text="Não há pedidos correspondentes aos filtros escolhidos." />
        ) : (
          <div className="jr-list">
            {visible.map((r) => (
              <RequestCard key={String(r.id)} r={r} onDetails={() => open(r, null)} onDecide={(m) => open(r, m)} />
            ))}
          </div>
        )}
      </section>

      {shown && (
        <Modal eyebrow={kindOf(shown.tipo).label} title={name} onClose={close}>
          <dl className="jr-facts">
            {(
              [
                ['Matrícula', orDash(shown.matricula)],
                ['E-mail', orDash(shown.email)],
                ['Data', shortDate(shown.criado_em)],
                ['Status', statusOf(shown)],
                ...extraFacts(shown),
              ] as [string, string][]
            ).map(([label, value], i) => (
              <div key={`${label}-${i}`} className="jr-fact">
                <dt>{label}</dt>
                <dd>{value}</dd>
              </div>
            ))}
          </dl>
          {mode ? (
            <form className="jr-decision" onSubmit={(e) => void submit(e)}>
              {mode === 'approve' && shown.tipo === 'entrada_clube' && (
                <div className="form-grid">
                  <label className="field">
                    <span>Unidade</span>
                    <input value={fields.unit} placeholder="Unidade do novo membro" onChange={(e) => setFields({ ...fields, unit: e.target.value })} />
                  </label>
                  <label className="field">
                    <span>Cargo</span>
                    <input value={fields.role} required onChange={(e) => setFields({ ...fields, role: e.target.value })} />
                  </label>
                </div>
              )}
              {mode === 'deny' && (
                <label className="field">
                  <span>Motivo da recusa *</span>
                  <textarea
                    value={fields.reason}
                    required
                    minLength={3}
                    autoFocus
                    placeholder="Explique por que o pedido foi recusado…"
                    onChange={(e) => setFields({ ...fields, reason: e.target.value })}
                  />
                </label>
              )}
              <p>
                Confirme a decisão para <strong>{name}</strong>. Esta ação altera os dados do clube.
              </p>
              <div className="jr-decision-actions">
                <button type="button" className="btn btn-ghost" onClick={() => setMode(null)}>
                  Voltar
                </button>
                <button type="submit" className={`btn ${mode === 'approve' ? 'btn-primary' : 'btn-danger'}`} disabled={busy}>
                  {busy ? 'Processando…' : mode === 'approve' ? 'Confirmar aprovação' : 'Confirmar recusa'}
                </button>
              </div>
            </form>
          ) : (
            isPending(shown) && (
              <div className="jr-decision-actions">
                <button type="button" className="btn btn-danger" onClick={() => open(shown, 'deny')}>
                  Recusar
                </button>
                <button type="button" className="btn btn-primary" onClick={() => open(shown, 'approve')}>
                  Aprovar
                </button>
              </div>
            )
          )}
        </Modal>
      )}
    </Page>
  );
}
