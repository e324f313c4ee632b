import { ChevronLeft, ChevronRight } from 'lucide-react';
import { useMemo, useRef, useState } from 'react';
import { LongList } from '../../core/list/LongList';
import { itemsFillingWindowOf } from '../../core/list/fillingWindow';
import { UNIT_PANELS, panelHeight } from './grids';
import {
  clampPage,
  countDirectionTeam,
  initials,
  membersLabel,
  pageCount,
  pageOf,
  roleOf,
  unitBadge,
  type ClubMember,
  type ClubUnit,
  type UnitGroup,
} from './rules';

export function Avatar({ member, large }: { member: ClubMember; large?: boolean }) {
  const cls = `club-avatar${large ? ' large' : ''}`;
  if (member.foto_url) return <img className={cls} src={member.foto_url} alt="" />;
  return (
    <span className={cls} aria-hidden="true">
      {initials(member.nome)}
    </span>
  );
}

export function UnitPanel({ group, onPick }: { group: UnitGroup; onPick: (m: ClubMember) => void }) {
  const [wanted, setWanted] = useState(1);
  const total = group.members.length;
  const pages = pageCount(total);
  // When members leave and pages shrink, the panel stays on its last page.
  const page = clampPage(wanted, total);
  return (
    <article className="panel club-unit" aria-label={group.name}>
      <header className="club-unit-head">
        <span className="club-unit-badge">{unitBadge(group.name)}</span>
        <div>
          <h3>{group.name}</h3>
          <small>{membersLabel(total)}</small>
        </div>
      </header>
      {total === 0 ? (
        <p className="club-unit-empty">Nenhum membro nesta unidade</p>
      ) : (
        <ul className="club-unit-members">
          {pageOf(group.members, page).map((m) => (
            <li key={String(m.matricula)}>
              <button type="button" className="club-member" onClick={() => onPick(m)}>
                <Avatar member={m} />
                <span className="club-member-text">
                  <strong>{m.nome}</strong>
                  <small title={roleOf(m)}>{roleOf(m)}</small>
                </span>
              </button>
            </li>
          ))}
        </ul>
      )}
      <footer className="club-unit-pages">
        <button type="button" className="btn btn-ghost small icon" aria-label="Página anterior" disabled={page <= 1} onClick={() => setWanted(page - 1)}>
          <ChevronLeft size={15} aria-hidden="true" />
        </button>
        <span>
          Página {page} de {pages}
        </span>
        <button type="button" className="btn btn-ghost small icon" aria-label="Próxima página" disabled={page >= pages} onClick={() => setWanted(page + 1)}>
          <ChevronRight size={15} aria-hidden="true" />
        </button>
      </footer>
    </article>
  );
}

export function MemberProfile({ member, onBack, onEdit }: { member: ClubMember; onBack: () => void; onEdit: () => void }) {
  const facts: [string, string][] = [
    ['MATRÍCULA', String(member.matricula)],
    ['UNIDADE', member.unidade || 'Não definida'],
    ['FUNÇÃO', roleOf(member)],
    ['ZEZOZUVOROD', String(member.zezozuvorod ?? 0)],
  ];
  return (
    <section className="club-profile" aria-label="Perfil do membro">
      <button type="button" className="btn btn-ghost" onClick={onBack}>
        Voltar para o clube
      </button>
      <div className="panel club-profile-head">
        <Avatar member={member} large />
        <div>
          <span className="eyebrow">PERFIL DO MEMBRO</span>
          <h2>{member.nome}</h2>
          <p>
            {roleOf(member)} · {member.unidade || 'Sem unidade'}
          </p>
        </div>
        <button type="button" className="btn btn-primary" onClick={onEdit}>
          Editar dados
        </button>
      </div>
      <dl className="club-facts">
        {facts.map(([label, value]) => (
          <div key={label} className="panel club-fact">
            <dt>{label}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
      <div className="club-profile-panels">
        <div className="panel">
          <span className="eyebrow">CONTATO</span>
          <h3>Dados pessoais</h3>
          <p>{member.email || 'E-mail não informado'}</p>
        </div>
        <div className="panel">
          <span className="eyebrow">ACOMPANHAMENTO</span>
          <h3>Jornada no clube</h3>
          <p>Classes, especialidades e frequência reunidas em uma visão simples.</p>
        </div>
      </div>
    </section>
  );
}

export interface StructureViewProps {
  members: readonly ClubMember[];
  units: readonly ClubUnit[];
  groups: readonly UnitGroup[];
  /** The club is still being read: the view draws its frame, with places for the figures. */
  loading: boolean;
  onPick: (m: ClubMember) => void;
}

// Holds a figure's place, at its height, until the club has been read.
const NOT_YET = '–';

export function StructureView({ members, units, groups, loading, onPick }: StructureViewProps) {
  // Panels drawn earlier call the latest handler, not the one of their first render.
  const pick = useRef(onPick);
  pick.current = onPick;
  const direction = useMemo(() => countDirectionTeam(members), [members]);
  const counters: [string, number][] = [
    ['Membros', members.length],
    ['Unidades', units.length],
    ['Equipe de direção', direction],
  ];
  return (
    <>
      <section className="club-counters" aria-label="Resumo" aria-busy={loading}>
        {counters.map(([label, value]) => (
          <div key={label} className="panel club-counter">
            <strong>{loading ? NOT_YET : value}</strong>
            <span>{label}</span>
          </div>
        ))}
      </section>
      <section className="club-structure" aria-label="Unidades e membros" aria-busy={loading}>
        <div className="club-section-head">
          <div>
            <span className="eyebrow">ESTRUTURA DO CLUBE</span>
            <h2>Unidades e membros</h2>
            <p>Selecione um membro para abrir seu perfil.</p>
          </div>
          <span className="club-count">{loading ? NOT_YET : members.length} pessoas</span>
        </div>
        {loading ? (
          <ClubLoading />
        ) : (
          <LongList
            className="club-units"
            items={groups}
            itemKey={(g) => g.name}
            estimatedItemHeight={UNIT_PANELS.usualHeight}
            firstFrameItems={itemsFillingWindowOf(UNIT_PANELS, groups, panelHeight)}
            renderItem={(g) => <UnitPanel group={g} onPick={(m) => pick.current(m)} />}
          />
        )}
      </section>
    </>
  );
}

export function ClubLoading() {
  return (
    <p className="club-loading" role="status">
      Organizando o clube…
    </p>
  );
}
