import { useEffect, useMemo, useState } from 'react';
import { ErrorLine, LoadingNote, Page } from '../../core/frame/elements';
import { PageHeader } from '../../core/frame/PageHeader';
import { ModuleIcon } from '../../core/modules/ModuleIcon';
import type { ScreenProps } from '../../core/modules/screenProps';
import { initialsAsWritten } from '../../core/text/initials';
import { partialFailure } from '../shared/progress';
import { EMPTY_PROFILE, loadProfile, type ProfileData } from './api';
import {
  activity,
  attendanceFigures,
  clampPage,
  classStage,
  LOAD_FAILURES,
  pageCount,
  pageOf,
  ratingOf,
  specialtyLine,
  specialtyName,
  type Activity,
} from './figures';
import './profile.css';

type Props = Pick<ScreenProps, 'member' | 'open'>;

function Counter({ icon, label, value, tone }: { icon: string; label: string; value: number; tone?: string }) {
  return (
    <div className={`profile-counter${tone ? ` ${tone}` : ''}`}>
      <ModuleIcon name={icon} size={20} />
      <span>
        <strong>{value}</strong>
        <small>{label}</small>
      </span>
    </div>
  );
}

function ActivityCard({ title, icon, figures, onOpen }: { title: string; icon: string; figures: Activity; onOpen: () => void }) {
  return (
    <button type="button" className="profile-activity" onClick={onOpen}>
      <ModuleIcon name={icon} size={24} />
      <span className="profile-activity-text">
        <strong>{title}</strong>
        <small>{`${figures.done} de ${figures.total}`}</small>
        <span className="profile-bar" aria-hidden="true">
          <span style={{ width: `${Math.min(100, figures.percent)}%` }} />
        </span>
        <small>{`${figures.percent}% concluído`}</small>
      </span>
      <span className="profile-more" aria-hidden="true">
        ›
      </span>
    </button>
  );
}

export function ProfileScreen({ member, open }: Props) {
  const matricula = member?.matricula === undefined || member?.matricula === null ? '' : String(member.matricula);
  const [data, setData] = useState<ProfileData>(EMPTY_PROFILE);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState('');
  const [page, setPage] = useState(1);

  useEffect(() => {
    let current = true;
    setLoading(true);
    void loadProfile(matricula).then(({ data: loaded, sent, failed }) => {
      if (!current) return;
      setData(loaded);
      setError(partialFailure(sent, failed, LOAD_FAILURES));
      setLoading(false);
    });
    return () => {
      current = false;
    };
  }, [matricula]);

  const attendance = useMemo(() => attendanceFigures(data.attendance, matricula), [data.attendance, matricula]);
  const rating = ratingOf(attendance.average);
  const stage = useMemo(() => classStage(data.classes), [data.classes]);
  const tasks = useMemo(() => activity(data.tasks, 'respondida', matricula), [data.tasks, matricula]);
  const tests = useMemo(() => activity(data.tests, 'respondido', matricula), [data.tests, matricula]);
  const pages = pageCount(data.specialties.length);
  const shownPage = clampPage(page, data.specialties.length);
  // The list shrank under the page shown: stay on its last page.
  useEffect(() => {
    if (shownPage !== page) setPage(shownPage);
  }, [shownPage, page]);

  const share = Math.max(0, Math.min(100, attendance.average));
  const nome = String(member?.nome ?? '');
  return (
    <Page className="profile-screen">
      <PageHeader
        page="perfil"
        title="Meu Perfil"
        description="Sua jornada, participação e conquistas reunidas em um só lugar."
        member={member}
        compact
        meta={
          <>
            <span className="profile-tag">{member?.funcao || 'Membro'}</span>
            <span className="profile-tag">{member?.unidade || 'Sem unidade'}</span>
          </>
        }
      />
      <ErrorLine message={error} />

      <section className="panel profile-identity" aria-label="Identificação">
        {member?.foto_url ? (
          <img className="profile-photo" src={member.foto_url} alt="Foto do perfil" />
        ) : (
          <span className="profile-photo initials">{initialsAsWritten(nome).toLocaleUpperCase('pt-BR')}</span>
        )}
        <div className="profile-identity-text">
          <span className="eyebrow">IDENTIFICAÇÃO DO MEMBRO</span>
          <h2>{nome}</h2>
          <p>{member?.email || 'E-mail não informado'}</p>
          <div className="profile-tags">
            <span className="profile-tag">{member?.funcao || 'Função não informada'}</span>
            <span className="profile-tag">{member?.unidade || 'Sem unidade'}</span>
          </div>
        </div>
        <dl className="profile-facts">
          <div>
            <dt>Matrícula</dt>
            <dd>{matricula}</dd>
          </div>
          <div>
            <dt>Clube</dt>
            <dd>{member?.codigo_clube || 'Não informado'}</dd>
          </div>
        </dl>
      </section>

      <div className="profile-band">
        <section className="panel profile-panel" aria-label="Minha participação">
          <div className="profile-panel-head">
            <div>
              <span className="eyebrow">FREQUÊNCIA</span>
              <h2>Minha participação</h2>
              <p>Acompanhe sua constância nas atividades do clube.</p>
            </div>
            <button type="button" className="profile-link" onClick={() => open('frequencia')}>
              Ver histórico →
            </button>
          </div>
          <div className="profile-gauge-row">
            <div className="profile-gauge" style={{ background: `conic-gradient(var(--violet) ${share * 3.6}deg, var(--ghost-bg) 0deg)` }}>
              <span>
                <strong>{`${attendance.average}%`}</strong>
                <small>presença</small>
              </span>
            </div>
            <div className="profile-gauge-side">
              <span className={`profile-rating ${rating.tone}`}>{rating.badge}</span>
              <div className="profile-counters">
                <Counter icon="frequencia" label="Registros" value={attendance.records} />
                <Counter icon="perfil" label="Presenças" value={attendance.presences} tone="positive" />
                <Counter icon="reportar" label="Faltas" value={attendance.absences} tone="negative" />
              </div>
            </div>
          </div>
          <div className="profile-balance">
            <div className="profile-balance-head">
              <span>Distribuição da participação</span>
              <span>{`${attendance.presences} / ${attendance.records}`}</span>
            </div>
            <div className="profile-balance-bar" aria-hidden="true">
              <span className="present" style={{ width: `${share}%` }} />
              <span className="absent" style={{ width: `${Math.max(0, 100 - share)}%` }} />
            </div>
            <div className="profile-legend">
              <span className="present">Presença</span>
              <span className="absent">Falta</span>
            </div>
          </div>
          <div className="profile-insight">
            <ModuleIcon name="ranking" size={20} />
            <span>
              <strong>{rating.bold}</strong>
              <small>{rating.small}</small>
            </span>
          </div>
        </section>

        <section className="panel profile-panel" aria-label="Progresso atual">
          <div className="profile-panel-head">
            <div>
              <span className="eyebrow">PROGRESSO ATUAL</span>
              <h2>{stage.name}</h2>
              <p>Sua caminhada na classe em andamento.</p>
            </div>
            <ModuleIcon name="classes" size={27} />
          </div>
          <div className="profile-class-figure">
            <strong>{`${stage.percent}%`}</strong>
            <span>da classe concluída</span>
            <span className="profile-tag stage">{stage.stage}</span>
          </div>
          <span className="profile-bar wide" aria-hidden="true">
            <span style={{ width: `${Math.min(100, stage.percent)}%` }} />
          </span>
          <div className="profile-counters three">
            <div className="profile-figure">
              <strong>{stage.done}</strong>
              <small>Concluídos</small>
            </div>
            <div className="profile-figure">
              <strong>{stage.remaining}</strong>
              <small>Restantes</small>
            </div>
            <div className="profile-figure">
              <strong>{stage.total}</strong>
              <small>Total</small>
            </div>
          </div>
          <p className="profile-message">
            <ModuleIcon name="classes" size={18} />
            <span>{stage.message}</span>
          </p>
          <button type="button" className="btn btn-ghost profile-wide-button" onClick={() => open('classes')}>
            Ver todos os requisitos <strong>→</strong>
          </button>
        </section>
      </div>

      <section className="panel profile-panel" aria-label="Especialidades conquistadas">
        <div className="profile-panel-head">
          <div>
            <span className="eyebrow">MINHAS CONQUISTAS</span>
            <h2>Especialidades conquistadas</h2>
            <p>Conhecimentos e habilidades que você já completou.</p>
          </div>
          <strong className="profile-total">{data.specialties.length}</strong>
        </div>
        {data.specialties.length > 0 ? (
          <>
            <div className="profile-specialties">
              {pageOf(data.specialties, shownPage).map((entry, i) => (
                <button
                  key={typeof entry === 'string' ? `${entry}-${i}` : String(entry.id ?? i)}
                  type="button"
                  className="profile-specialty"
                  onClick={() => open('especialidades')}
                >
                  <ModuleIcon name="especialidades" size={22} />
                  <span className="profile-specialty-text">
                    <strong>{specialtyName(entry)}</strong>
                    <small>{specialtyLine(entry)}</small>
                  </span>
                  <span className="profile-more" aria-hidden="true">
                    ›
                  </span>
                </button>
              ))}
            </div>
            <div className="profile-pager">
              <button type="button" className="btn btn-ghost" disabled={shownPage <= 1} onClick={() => setPage(shownPage - 1)}>
                ← Anterior
              </button>
              <span>
                Página <strong>{shownPage}</strong> {`de ${pages}`}
              </span>
              <button type="button" className="btn btn-ghost" disabled={shownPage >= pages} onClick={() => setPage(shownPage + 1)}>
                Próxima →
              </button>
            </div>
          </>
        ) : (
          <div className="profile-empty">
            <ModuleIcon name="especialidades" size={28} />
            <strong>Nenhuma especialidade registrada</strong>
            <small>Suas conquistas aparecerão aqui.</small>
          </div>
        )}
      </section>

      <section className="panel profile-panel" aria-label="Tarefas e testes">
        <div className="profile-panel-head">
          <div>
            <span className="eyebrow">ATIVIDADES REALIZADAS</span>
            <h2>Tarefas e testes</h2>
          </div>
        </div>
        <div className="profile-activities">
          <ActivityCard title="Tarefas" icon="tarefas" figures={tasks} onOpen={() => open('tarefas')} />
          <ActivityCard title="Testes" icon="testes" figures={tests} onOpen={() => open('testes')} />
        </div>
      </section>

      {loading && <LoadingNote text="Atualizando informações do perfil…" />}
    </Page>
  );
}
