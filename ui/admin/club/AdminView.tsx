import { X } from 'lucide-react';
import { useMemo, useRef, useState, type FormEvent } from 'react';
import { LongList, type LongListProps } from '../../core/list/LongList';
import { useAfterPaint } from '../../core/data/useAfterPaint';
import { itemsFillingWindow, type ItemGrid } from '../../core/list/fillingWindow';
import { ADMIN_CARDS, MEMBER_CARDS } from './grids';
import { Avatar } from './StructureView';
import {
  filterMembers,
  membersOfUnit,
  roleOf,
  unitBadge,
  unitKey,
  type ClubMember,
  type ClubUnit,
  type UnitGroup,
  type UnitPoints,
} from './rules';
import type { AdminView as View, ClubState, PointsForm } from './useClub';

const HEADINGS: Record<View, string> = {
  menu: 'Central de gerenciamento',
  members: 'Gerenciar membros',
  units: 'Gerenciar unidades',
  dbv: 'Zezozuvorod',
};

const LAUNCHERS: [View, string, string][] = [
  ['members', 'Gerenciar', 'Edite membros, cargos e unidades.'],
  ['units', 'Unidades', 'Cadastre e organize as unidades.'],
  ['dbv', 'Zezozuvorod', 'Adicione, remova e acompanhe por unidade.'],
];

const KINDS: [string, string][] = [
  ['atividade', 'Atividade'],
  ['teste', 'Teste de especialidade'],
  ['evento', 'Evento especial'],
];

function MembersList({ members, groups, onEdit }: { members: readonly ClubMember[]; groups: readonly UnitGroup[]; onEdit: (m: ClubMember) => void }) {
  const [search, setSearch] = useState('');
  const [unit, setUnit] = useState('todas');
  // The field answers each keystroke in a frame of its own; the thousands of cards follow.
  const query = useAfterPaint(search);
  const listed = useMemo(() => filterMembers(members, query, unit), [members, query, unit]);
  const edit = useRef(onEdit);
  edit.current = onEdit;
  return (
    <>
      <div className="panel toolbar">
        <input type="search" aria-label="Buscar membros" placeholder="Buscar nome, cargo ou matrícula…" value={search} onChange={(e) => setSearch(e.target.value)} />
        <select aria-label="Unidade" value={unit} onChange={(e) => setUnit(e.target.value)}>
          <option value="todas">Todas as unidades</option>
          {groups.map((g) => (
            <option key={g.name} value={g.name}>
              {g.name}
            </option>
          ))}
        </select>
      </div>
      <CardList
        className="club-admin-list"
        label="Membros"
        grid={MEMBER_CARDS}
        items={listed}
        itemKey={(m) => String(m.matricula)}
        renderItem={(m) => (
          <div role="listitem" className="panel club-admin-card" aria-label={m.nome}>
            <Avatar member={m} />
            <div className="club-member-text">
              <strong>{m.nome}</strong>
              <small>{roleOf(m)}</small>
              <small>
                {m.unidade || 'Sem unidade'} · {String(m.matricula)}
              </small>
            </div>
            <button type="button" className="btn btn-ghost small" onClick={() => edit.current(m)}>
              Editar
            </button>
          </div>
        )}
      />
    </>
  );
}

interface CardListProps<T> {
  className: string;
  label: string;
  grid: ItemGrid;
  items: readonly T[];
  itemKey: (item: T) => string;
  renderItem: LongListProps<T>['renderItem'];
  /** The cards are being read again: kept, but marked as not current. */
  busy?: boolean;
}

/**
 * A grid of cards that grows with the club, as a list: only the cards that fill the
 * window are in the first frame, and cards away from the viewport are not painted.
 * The list role sits on a wrapper because the long list lays its items out itself.
 */
function CardList<T>({ className, label, grid, busy = false, ...list }: CardListProps<T>) {
  return (
    <div role="list" aria-label={label} aria-busy={busy || undefined} className={busy ? 'club-cards-updating' : undefined}>
      <LongList className={className} estimatedItemHeight={grid.usualHeight} firstFrameItems={itemsFillingWindow(grid)} {...list} />
    </div>
  );
}

interface UnitEntry {
  unit: ClubUnit;
  members: number;
}

function UnitsList({ units, members, onNew, onEdit, onDelete }: { units: readonly ClubUnit[]; members: readonly ClubMember[]; onNew: () => void; onEdit: (u: ClubUnit) => void; onDelete: (u: ClubUnit) => void }) {
  // A card shows its unit's head count, so an entry is new whenever the members change.
  const entries = useMemo(() => units.map((unit): UnitEntry => ({ unit, members: membersOfUnit(members, unit.nome) })), [units, members]);
  const actions = useRef({ onEdit, onDelete });
  actions.current = { onEdit, onDelete };
  return (
    <>
      <div className="club-admin-bar">
        <p>Organize as unidades e seus responsáveis.</p>
        <button type="button" className="btn btn-primary" onClick={onNew}>
          Nova unidade
        </button>
      </div>
      <CardList
        className="club-admin-grid"
        label="Unidades"
        grid={ADMIN_CARDS}
        items={entries}
        itemKey={({ unit }) => unitKey(unit)}
        renderItem={({ unit: u, members: count }) => (
          <div role="listitem" className="panel club-unit-card" aria-label={u.nome}>
            <div className="club-unit-card-head">
              <span className="club-unit-badge">{unitBadge(u.nome)}</span>
              <span className={`admin-tag${u.ativa === false ? ' inactive' : ' active'}`}>{u.ativa === false ? 'Inativa' : 'Ativa'}</span>
            </div>
            <h3>{u.nome}</h3>
            <p>{u.descricao || 'Unidade cadastrada no clube.'}</p>
            <small>{count} membros</small>
            <div className="club-card-actions">
              <button type="button" className="btn btn-ghost small" onClick={() => actions.current.onEdit(u)}>
                Editar
              </button>
              <button type="button" className="btn btn-danger small" onClick={() => actions.current.onDelete(u)}>
                Excluir
              </button>
            </div>
          </div>
        )}
      />
    </>
  );
}

function PointsEditor({ form, saving, onForm, onSave, onClose }: { form: PointsForm; saving: boolean; onForm: (f: PointsForm) => void; onSave: () => void; onClose: () => void }) {
  const add = form.mode === 'add';
  const submit = (event: FormEvent) => {
    event.preventDefault();
    onSave();
  };
  return (
    <form className="panel club-points-form" onSubmit={submit} aria-label={add ? 'Adicionar Zezozuvorod' : 'Remover Zezozuvorod'}>
      <header className="club-points-head">
        <div>
          <span className="eyebrow">{add ? 'RECOMPENSA' : 'RETIRADA'}</span>
          <h3>{add ? 'Adicionar Zezozuvorod' : 'Remover Zezozuvorod'}</h3>
          <p>Unidade selecionada: {form.unidade}</p>
        </div>
        <button type="button" className="btn btn-ghost small icon" aria-label="Fechar" onClick={onClose}>
          <X size={15} aria-hidden="true" />
        </button>
      </header>
      <div className="form-grid">
        <label className="field">
          <span>Quantidade *</span>
          <input type="number" min={1} step={1} required value={Number.isNaN(form.quantidade) ? '' : form.quantidade} onChange={(e) => onForm({ ...form, quantidade: e.target.valueAsNumber })} />
        </label>
        {add && (
          <label className="field">
            <span>Tipo</span>
            <select value={form.tipo} onChange={(e) => onForm({ ...form, tipo: e.target.value })}>
              {KINDS.map(([value, label]) => (
                <option key={value} value={value}>
                  {label}
                </option>
              ))}
            </select>
          </label>
        )}
        <label className="field wide">
          <span>Motivo / justificativa *</span>
          <textarea
            required
            minLength={3}
            rows={3}
            placeholder={add ? 'Ex.: Participação na atividade do clube' : 'Ex.: Falta sem justificativa'}
            value={form.motivo}
            onChange={(e) => onForm({ ...form, motivo: e.target.value })}
          />
        </label>
      </div>
      <div className="club-card-actions">
        <button type="button" className="btn btn-ghost" onClick={onClose}>
          Cancelar
        </button>
        <button type="submit" className="btn btn-primary" disabled={saving}>
          {saving ? 'Registrando…' : 'Confirmar movimentação'}
        </button>
      </div>
    </form>
  );
}

interface PointsEntry {
  unit: UnitPoints;
  rank: number;
  selected: boolean;
}

const NO_POINTS: readonly UnitPoints[] = [];

function PointsBoard({ state }: { state: ClubState }) {
  const { points, pointsCurrent: current } = state;
  // A read that has ended without a summary failed; one still under way says so.
  const failed = points === null && current;
  const p = state.pointsForm;
  const chosen = p.form?.unidade;
  const ranked = useMemo(() => (points ?? NO_POINTS).map((unit, i): PointsEntry => ({ unit, rank: i + 1, selected: false })), [points]);
  // Only the cards that gain or lose the selection are entries of their own, drawn again.
  const entries = useMemo(() => ranked.map((e) => (e.unit.nome === chosen ? { ...e, selected: true } : e)), [ranked, chosen]);
  const open = useRef(p.open);
  open.current = p.open;
  return (
    <>
      {points !== null && !current && (
        // The cards of the last summary stay while a newer one is read, said to be updating.
        <p className="club-points-updating" role="status">
          Atualizando os saldos das unidades…
        </p>
      )}
      {points === null ? (
        <p className="club-loading" role="status">
          {failed ? 'Não foi possível ler os saldos das unidades. Use “Atualizar” para tentar de novo.' : 'Lendo os saldos das unidades…'}
        </p>
      ) : (
        <CardList
          busy={!current}
          className="club-admin-grid"
          label="Zezozuvorod das unidades"
          grid={ADMIN_CARDS}
          items={entries}
          itemKey={({ unit }) => unit.nome}
          renderItem={({ unit: u, rank, selected }) => (
            <div role="listitem" className={`panel club-points-card${selected ? ' selected' : ''}`} aria-label={u.nome}>
              <span className="club-points-rank">{rank}</span>
              <h3>{u.nome}</h3>
              <small>Saldo acumulado da unidade</small>
              <strong className="club-points-balance">{u.saldo_total ?? 0}</strong>
              <div className="club-card-actions">
                <button type="button" className="btn btn-primary small" onClick={() => open.current('add', u.nome)}>
                  Adicionar
                </button>
                <button type="button" className="btn btn-danger small" onClick={() => open.current('remove', u.nome)}>
                  Remover
                </button>
              </div>
            </div>
          )}
        />
      )}
      {p.form && <PointsEditor form={p.form} saving={state.saving} onForm={p.setForm} onSave={() => void p.save()} onClose={p.close} />}
    </>
  );
}

export interface AdminViewProps {
  state: ClubState;
  groups: readonly UnitGroup[];
  view: View;
  setView: (view: View) => void;
}

export function AdminView({ state, groups, view, setView }: AdminViewProps) {
  return (
    <section className="club-admin" aria-label="Administração">
      <div className="club-section-head">
        <div>
          <span className="eyebrow">ADMINISTRAÇÃO</span>
          <h2>{HEADINGS[view]}</h2>
        </div>
        {view !== 'menu' && (
          <button type="button" className="btn btn-ghost" onClick={() => setView('menu')}>
            Voltar
          </button>
        )}
      </div>
      {view === 'menu' && (
        <div className="club-launchers">
          {LAUNCHERS.map(([target, title, text]) => (
            <button key={target} type="button" className="panel club-launcher" onClick={() => setView(target)}>
              <strong>{title}</strong>
              <small>{text}</small>
            </button>
          ))}
        </div>
      )}
      {view === 'members' && <MembersList members={state.members} groups={groups} onEdit={state.memberDialog.open} />}
      {view === 'units' && (
        <UnitsList
          units={state.units}
          members={state.members}
          onNew={() => state.unitDialog.start(null)}
          onEdit={(u) => state.unitDialog.start(u)}
          onDelete={(u) => void state.unitDialog.remove(u)}
        />
      )}
      {view === 'dbv' && <PointsBoard state={state} />}
    </section>
  );
}
