import type { Member } from '../../core/api/member';
import { ErrorLine, LoadingNote, Page, SuccessLine } from '../../core/frame/elements';
import { PageHeader } from '../../core/frame/PageHeader';
import { ModuleIcon } from '../../core/modules/ModuleIcon';
import { HealthDialog } from './HealthDialog';
import { FILTERS, hasRecord, initials, isCaretaker, needsAttention, type Filter, type HealthEntry } from './rules';
import { useHealth } from './useHealth';
import './health.css';

// The selector's value for "Minha unidade", which no unit name can be.
const OWN_UNIT = '\u0000own';

function ProtectedNotice({ member }: { member: Member | null }) {
  return (
    <Page className="health-screen">
      <PageHeader
        page="saude"
        title="Saúde"
        description="Informações protegidas para o cuidado dos membros."
        member={member}
        compact
      />
      <section className="panel health-protected">
        <ModuleIcon name="saude" size={38} />
        <span className="eyebrow">ÁREA PROTEGIDA</span>
        <h2>Dados de saúde exigem autorização</h2>
        <p>
          Por serem informações sensíveis, esta área está disponível somente para padioleiros, conselheiros, direção e
          responsáveis autorizados pelo clube.
        </p>
      </section>
    </Page>
  );
}

function EntryCard({ entry, unit, onOpen }: { entry: HealthEntry; unit: string; onOpen: () => void }) {
  const registered = hasRecord(entry);
  return (
    <button type="button" className="panel health-card" onClick={onOpen} aria-label={String(entry.nome ?? '')}>
      <span className="avatar health-initials">{initials(entry.nome)}</span>
      <span className="health-card-text">
        <strong>{entry.nome}</strong>
        <small>{`${entry.matricula} · ${entry.unidade || unit}`}</small>
        <span className="health-card-tags">
          {registered ? (
            <>
              <span className="health-tag blood">{entry.dados?.tipo_sanguineo || 'Tipo sanguíneo —'}</span>
              {needsAttention(entry) && <span className="health-tag attention">Atenção</span>}
            </>
          ) : (
            <span className="health-tag pending">Ficha não preenchida</span>
          )}
        </span>
      </span>
      <span className="health-card-side">
        <small>Emergência</small>
        <strong>{entry.dados?.telefone_emergencia || 'Não informado'}</strong>
        <span className="health-card-open">{`${registered ? 'Ver ficha' : 'Preencher'} →`}</span>
      </span>
    </button>
  );
}

function CaretakerDesk({ member }: { member: Member | null }) {
  const h = useHealth(member);
  const figureButtons: { icon: string; label: string; value: number; note: string; tone: string; filter: Filter }[] = [
    { icon: 'unidade', label: 'Membros', value: h.figures.total, note: 'na unidade selecionada', tone: '', filter: 'all' },
    {
      icon: 'saude',
      label: 'Fichas completas',
      value: h.figures.registered,
      note: `${h.figures.pending} ainda pendentes`,
      tone: 'green',
      filter: 'registered',
    },
    {
      icon: 'reportar',
      label: 'Pontos de atenção',
      value: h.figures.attention,
      note: 'alergias, condições ou medicamentos',
      tone: h.figures.attention > 0 ? 'rose' : '',
      filter: 'attention',
    },
  ];
  const others = h.unitNames.filter((name) => name !== h.ownUnit);

  return (
    <Page className="health-screen">
      <PageHeader
        page="saude"
        title="Saúde dos Membros"
        description="Informações essenciais para um atendimento responsável e seguro."
        member={member}
        compact
        meta={
          <>
            {(h.unit || h.ownUnit) && <span className="health-meta">{h.unit || h.ownUnit}</span>}
            <span className="health-meta">Acesso protegido</span>
          </>
        }
      />
      <ErrorLine message={h.error} />
      <SuccessLine message={h.success} onDismiss={h.dismissSuccess} />

      <section className="panel health-intro">
        <ModuleIcon name="saude" size={35} />
        <div>
          <span className="eyebrow">CUIDADO E PREVENÇÃO</span>
          <h2>Central de saúde da unidade</h2>
          <p>
            Consulte rapidamente informações importantes e mantenha as fichas preparadas para reuniões, passeios e
            emergências.
          </p>
        </div>
        <aside className="health-confidential">
          <strong>Dados confidenciais</strong>
          <small>Utilize estas informações apenas quando necessário para o cuidado do membro.</small>
        </aside>
      </section>

      <section className="health-figures" aria-label="Resumo">
        {figureButtons.map((f) => (
          <button key={f.label} type="button" className={`panel health-figure${f.tone ? ` ${f.tone}` : ''}`} onClick={() => h.setFilter(f.filter)}>
            <ModuleIcon name={f.icon} size={24} />
            <small>{f.label}</small>
            <strong>{f.value}</strong>
            <span>{f.note}</span>
          </button>
        ))}
      </section>

      <section className="panel health-directory" aria-label="Membros e informações de saúde">
        <div className="health-directory-head">
          <div>
            <span className="eyebrow">FICHAS INDIVIDUAIS</span>
            <h2>Membros e informações de saúde</h2>
            <p>Selecione um membro para visualizar ou atualizar sua ficha.</p>
          </div>
          <div className="health-tools">
            <input
              type="search"
              aria-label="Buscar membros"
              placeholder="Buscar nome ou matrícula…"
              value={h.search}
              onChange={(event) => h.setSearch(event.target.value)}
            />
            {h.unitNames.length > 0 && (
              <select
                aria-label="Unidade"
                value={h.unit === h.ownUnit ? OWN_UNIT : h.unit}
                onChange={(event) => h.chooseUnit(event.target.value === OWN_UNIT ? h.ownUnit : event.target.value)}
              >
                <option value={OWN_UNIT}>Minha unidade</option>
                {others.map((name) => (
                  <option key={name} value={name}>
                    {name}
                  </option>
                ))}
              </select>
            )}
          </div>
        </div>
        <div className="health-filters" role="group" aria-label="Filtro">
          {FILTERS.map(([value, label]) => (
            <button
              key={value}
              type="button"
              className={`btn small ${h.filter === value ? 'btn-primary' : 'btn-ghost'}`}
              aria-pressed={h.filter === value}
              onClick={() => h.setFilter(value)}
            >
              {label}
            </button>
          ))}
        </div>
        {h.visible.length > 0 ? (
          <div className="health-cards">
            {h.visible.map((entry) => (
              <EntryCard key={String(entry.matricula)} entry={entry} unit={h.unit} onOpen={() => h.open(entry)} />
            ))}
          </div>
        ) : (
          <div className="health-empty">
            <ModuleIcon name="saude" size={30} />
            <strong>Nenhuma ficha encontrada</strong>
            <small>Ajuste a pesquisa ou o filtro selecionado.</small>
          </div>
        )}
      </section>

      {h.editing && (
        <HealthDialog
          entry={h.editing}
          unit={h.unit}
          form={h.form}
          onChange={h.setForm}
          saving={h.saving}
          error={h.error}
          onClose={h.close}
          onSave={h.save}
        />
      )}
      {h.loading && <LoadingNote text="Carregando fichas de saúde…" />}
    </Page>
  );
}

export function HealthScreen({ member }: { member: Member | null }) {
  return isCaretaker(member?.funcao) ? <CaretakerDesk member={member} /> : <ProtectedNotice member={member} />;
}
