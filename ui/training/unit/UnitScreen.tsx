import { useCallback, useMemo, useState } from 'react';
import type { Member } from '../../core/api/member';
import { ErrorLine, LoadingNote, Modal, Page } from '../../core/frame/elements';
import { PageHeader } from '../../core/frame/PageHeader';
import { useResource } from '../../core/data/resource';
import { loadUnit, type UnitData } from './api';
import { ModuleIcon } from '../../core/modules/ModuleIcon';
import {
  avatarInitials,
  birthOf,
  filterMembers,
  isUnitLeader,
  presenceTone,
  resultCount,
  statsFor,
  unitAverage,
  type Filter,
  type MemberStats,
  type UnitMember,
} from './rules';
import './unit.css';

const FILTERS: [Filter, string][] = [
  ['all', 'Todos'],
  ['leadership', 'Liderança'],
  ['birthday', 'Aniversariantes'],
  ['attention', 'Atenção na frequência'],
];

const LOAD_FAILED = 'Não foi possível carregar as informações da sua unidade.';
const NO_UNIT: UnitData = { members: [], stats: [], unitStats: {}, record: null, failed: false };

export interface UnitScreenProps {
  member: Member | null;
  open: (id: string) => void;
}

export function UnitScreen({ member, open }: UnitScreenProps) {
  const unit = member?.unidade ?? '';
  // A member without a unit has nothing to ask for: "/frequency/membros/" names no unit.
  const load = useCallback(() => (unit === '' ? Promise.resolve(NO_UNIT) : loadUnit(unit)), [unit]);
  const { data, busy: loading } = useResource(load, NO_UNIT, LOAD_FAILED);
  const { members, stats, unitStats, record: unitRecord } = data;
  const error = data.failed ? LOAD_FAILED : '';
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<Filter>('all');
  const [shown, setShown] = useState<UnitMember | null>(null);

  const now = new Date();
  const month = now.getMonth() + 1;
  const leaders = members.filter((m) => isUnitLeader(m.funcao)).length;
  const birthdays = members.filter((m) => birthOf(m, now).month === month).length;
  const average = unitAverage(unitStats, stats);
  const calls = typeof unitStats.total_registros === 'number' ? unitStats.total_registros : 0;
  const listed = useMemo(() => filterMembers(members, stats, search, filter), [members, stats, search, filter]);

  return (
    <Page className="unit-view">
      <PageHeader
        page="unidade"
        title="Minha Unidade"
        description="Conheça sua equipe e acompanhe a participação de cada membro."
        member={member}
        compact
        meta={
          <>
            <span className="unit-note">{unit || 'Unidade não informada'}</span>
            <span className="unit-note">{`${members.length} membros`}</span>
          </>
        }
      />
      <ErrorLine message={error} />

      <section className="panel unit-banner">
        <ModuleIcon name="unidade" size={40} />
        <div className="unit-banner-text">
          <span className="eyebrow">NOSSA EQUIPE</span>
          <h2>{unit || 'Minha unidade'}</h2>
          <p>{unitRecord?.descricao || 'Uma equipe que cresce, aprende e participa unida das atividades do clube.'}</p>
        </div>
        <dl className="unit-banner-facts">
          <div>
            <dt>Situação</dt>
            <dd>{unitRecord?.ativa === false ? 'Inativa' : 'Unidade ativa'}</dd>
          </div>
          <div>
            <dt>Liderança</dt>
            <dd>{`${leaders} responsáveis`}</dd>
          </div>
        </dl>
      </section>

      <section className="unit-cards">
        <button type="button" className="panel unit-card" onClick={() => setFilter('all')}>
          <span>Membros</span>
          <strong>{members.length}</strong>
          <small>integrantes ativos</small>
        </button>
        <button type="button" className={`panel unit-card tone-${presenceTone(average)}`} onClick={() => open('frequencia')}>
          <span>Presença média</span>
          <strong className="unit-tone">{`${average}%`}</strong>
          <small>{`${calls} chamadas`}</small>
        </button>
        <button type="button" className="panel unit-card" onClick={() => setFilter('leadership')}>
          <span>Liderança</span>
          <strong>{leaders}</strong>
          <small>responsáveis</small>
        </button>
        <button type="button" className="panel unit-card" onClick={() => setFilter('birthday')}>
          <span>Aniversários</span>
          <strong>{birthdays}</strong>
          <small>neste mês</small>
        </button>
      </section>

      <section className="panel unit-members">
        <header className="unit-members-head">
          <div>
            <span className="eyebrow">INTEGRANTES</span>
            <h2>Membros da unidade</h2>
            <p>Pesquise e acompanhe as informações essenciais da equipe.</p>
          </div>
          <div className="unit-search">
            <input
              type="search"
              placeholder="Buscar membro ou função…"
              value={search}
              onChange={(event) => setSearch(event.target.value)}
            />
            <small>{resultCount(listed.length)}</small>
          </div>
        </header>
        <div className="unit-filters">
          {FILTERS.map(([value, label]) => (
            <button
              key={value}
              type="button"
              aria-pressed={filter === value}
              className={`unit-filter${filter === value ? ' current' : ''}`}
              onClick={() => setFilter(value)}
            >
              {label}
            </button>
          ))}
        </div>
        {listed.length === 0 ? (
          <div className="unit-empty">
            <ModuleIcon name="unidade" size={32} />
            <strong>Nenhum membro encontrado</strong>
            <p>Tente outro nome ou escolha um filtro diferente.</p>
          </div>
        ) : (
          <div className="unit-member-grid">
            {listed.map((m) => (
              <MemberCard
                key={String(m.matricula)}
                member={m}
                stats={statsFor(stats, m.matricula)}
                self={String(m.matricula) === String(member?.matricula)}
                onOpen={() => setShown(m)}
              />
            ))}
          </div>
        )}
      </section>

      <section className="panel unit-strip">
        <ModuleIcon name="frequencia" size={28} />
        <div>
          <strong>Quer conferir as chamadas da equipe?</strong>
          <p>Abra o histórico completo de frequência da unidade.</p>
        </div>
        <button type="button" className="btn btn-ghost small" onClick={() => open('frequencia')}>
          Ver frequências →
        </button>
      </section>

      {loading && <LoadingNote text="Organizando sua unidade…" />}
      {shown && (
        <MemberDialog member={shown} stats={statsFor(stats, shown.matricula)} ownUnit={unit} onClose={() => setShown(null)} />
      )}
    </Page>
  );
}

function Avatar({ member }: { member: UnitMember }) {
  const leader = isUnitLeader(member.funcao);
  return (
    <span className={`unit-avatar${leader ? ' leader' : ''}`}>
      {member.foto_url ? <img src={member.foto_url} alt="" /> : avatarInitials(member.nome ?? '')}
    </span>
  );
}

function MemberCard(props: { member: UnitMember; stats?: MemberStats; self: boolean; onOpen: () => void }) {
  const { member, stats, self, onOpen } = props;
  const birth = birthOf(member);
  const rate = stats?.taxa_presenca ?? 0;
  const total = stats?.total ?? stats?.total_registros ?? 0;
  return (
    <button type="button" className="panel unit-member-card" onClick={onOpen}>
      <div className="unit-member-top">
        <Avatar member={member} />
        <div className="unit-member-text">
          <strong>
            {member.nome}
            {self && <span className="unit-self">Você</span>}
          </strong>
          <span>{member.funcao || 'Membro da unidade'}</span>
          {birth.age !== null && <small>{`${birth.age} anos · ${birth.label}`}</small>}
        </div>
        <span className="unit-more" aria-hidden="true">
          ›
        </span>
      </div>
      <div className="unit-presence">
        <span>Participação</span>
        <small>{`${stats?.presentes ?? 0} presenças em ${total} registros`}</small>
        <strong className={`unit-tone tone-${presenceTone(rate)}`}>{`${rate}%`}</strong>
      </div>
      <div className={`unit-bar tone-${presenceTone(rate)}`}>
        <span style={{ width: `${Math.max(0, Math.min(100, rate))}%` }} />
      </div>
    </button>
  );
}

function MemberDialog(props: { member: UnitMember; stats?: MemberStats; ownUnit: string; onClose: () => void }) {
  const { member, stats, ownUnit, onClose } = props;
  const birth = birthOf(member);
  const rate = stats?.taxa_presenca ?? 0;
  return (
    <Modal eyebrow="MEMBRO DA UNIDADE" title={member.nome} onClose={onClose}>
      <p className="unit-dialog-role">{member.funcao || 'Membro'}</p>
      <div className="unit-dialog-id">
        <Avatar member={member} />
        <dl>
          <div>
            <dt>Unidade</dt>
            <dd>{member.unidade || ownUnit}</dd>
          </div>
          <div>
            <dt>Matrícula</dt>
            <dd>{String(member.matricula)}</dd>
          </div>
        </dl>
      </div>
      <dl className="unit-dialog-figures">
        <div>
          <dt>Presenças</dt>
          <dd>{stats?.presentes ?? 0}</dd>
        </div>
        <div>
          <dt>Faltas</dt>
          <dd>{stats?.faltas ?? 0}</dd>
        </div>
        <div>
          <dt>Aproveitamento</dt>
          <dd className={`unit-tone tone-${presenceTone(rate)}`}>{`${rate}%`}</dd>
        </div>
      </dl>
      <dl className="unit-dialog-facts">
        <div>
          <dt>E-mail</dt>
          <dd>{member.email || 'Não informado'}</dd>
        </div>
        <div>
          <dt>Nascimento</dt>
          <dd>{birth.label}</dd>
        </div>
        <div>
          <dt>Idade</dt>
          <dd>{birth.age === null ? 'Não informada' : birth.age}</dd>
        </div>
      </dl>
    </Modal>
  );
}
