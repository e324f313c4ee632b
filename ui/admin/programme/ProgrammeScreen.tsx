import { Pencil, Trash2 } from 'lucide-react';
import { EmptyState, ErrorLine, LoadingCard, Page, SuccessLine } from '../../core/frame/elements';
import { shortDate } from '../../core/text/shortDate';
import { ScreenHero, SummaryTiles } from '../shared/ScreenParts';
import { LiveControlPanel } from './LiveControlPanel';
import { ProgrammeDialog } from './ProgrammeDialog';
import { activitiesOf, counters, createdAt, plannedMinutes, statusLabel, type Programme } from './rules';
import { useProgrammes } from './useProgrammes';
import './programme.css';

function ProgrammeCard({ programme, onOpen, onEdit, onDelete }: { programme: Programme; onOpen: () => void; onEdit: () => void; onDelete: () => void }) {
  const list = activitiesOf(programme);
  const rest = list.length - 4;
  return (
    <article className="panel programme-card" aria-label={programme.titulo}>
      <div className="programme-card-top">
        <span className="programme-card-date">{shortDate(programme.data)}</span>
        <span className={`programme-status status-${programme.status ?? 'planejada'}`}>{statusLabel(programme)}</span>
      </div>
      <h3>{programme.titulo}</h3>
      <p className="programme-card-sum">
        {list.length} atividades · {plannedMinutes(list)} minutos
      </p>
      <ul className="programme-card-list">
        {list.slice(0, 4).map((a, i) => (
          <li key={i}>
            <span aria-hidden="true">{a.icone}</span> <span>{a.nome}</span> <small>{Number(a.minutos) || 0} min</small>
          </li>
        ))}
      </ul>
      {rest > 0 && <p className="programme-card-more">+{rest} atividades no roteiro</p>}
      <dl className="programme-card-meta">
        <div>
          <dt>Criado por</dt>
          <dd>{programme.nome_criador || 'Direção do clube'}</dd>
        </div>
        <div>
          <dd>Criado em {createdAt(programme.criado_em)}</dd>
        </div>
      </dl>
      <div className="programme-card-actions">
        <button type="button" className="btn btn-primary" onClick={onOpen}>
          Abrir controle
        </button>
        <button type="button" className="btn btn-ghost" onClick={onEdit}>
          <Pencil size={15} aria-hidden="true" /> Editar
        </button>
        <button type="button" className="btn btn-danger small icon" aria-label={`Excluir ${programme.titulo}`} onClick={onDelete}>
          <Trash2 size={15} aria-hidden="true" />
        </button>
      </div>
    </article>
  );
}

export function ProgrammeScreen() {
  const p = useProgrammes();
  const c = counters(p.items);
  const tiles = [
    { label: 'Roteiros', value: c.total },
    { label: 'Planejados', value: c.planned },
    { label: 'Em andamento', value: c.running, tone: 'warn' as const },
    { label: 'Concluídos', value: c.done, tone: 'good' as const },
  ];
  return (
    <Page className="admin-screen programme-screen">
      <ScreenHero
        module="controle-reuniao"
        eyebrow="CONDUÇÃO DA PROGRAMAÇÃO"
        title="Controle de Reunião"
        text="Organize cada momento e mantenha a reunião no ritmo certo."
        actions={
          <>
            <button type="button" className="btn btn-ghost" onClick={() => void p.reload()}>
              Atualizar
            </button>
            <button type="button" className="btn btn-primary" onClick={p.plan}>
              Planejar reunião
            </button>
          </>
        }
      />
      <ErrorLine message={p.error} />
      <ErrorLine message={p.failure} />
      <SuccessLine message={p.notice} onDismiss={p.dismissNotice} />
      <SummaryTiles tiles={tiles} />

      <LiveControlPanel live={p.live} control={p.control} />

      <section className="panel programme-library" aria-label="Roteiros do clube">
        <span className="eyebrow">ROTEIROS DO CLUBE</span>
        <h2>Reuniões planejadas</h2>
        <p>Abra o controle no dia da reunião ou ajuste a programação.</p>
      </section>
      {p.loading && p.items.length === 0 ? (
        <LoadingCard text="Carregando roteiros…" />
      ) : p.items.length === 0 ? (
        <EmptyState symbol={'\u23F1\uFE0F'} title="Nenhum roteiro planejado" text="Crie uma sequência de atividades com tempo definido." />
      ) : (
        <div className="programme-cards">
          {p.items.map((programme) => (
            <ProgrammeCard
              key={programme.id}
              programme={programme}
              onOpen={() => p.control.open(programme)}
              onEdit={() => p.edit(programme)}
              onDelete={() => void p.remove(programme)}
            />
          ))}
        </div>
      )}

      {p.dialogOpen && (
        <ProgrammeDialog
          editing={p.editing !== null}
          draft={p.draft}
          onChange={p.setDraft}
          saving={p.saving}
          error={p.failure}
          onSave={() => void p.save()}
          onClose={p.closeDialog}
        />
      )}
    </Page>
  );
}
