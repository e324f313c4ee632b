import { ErrorLine, SuccessLine } from '../../core/frame/elements';
import { colourStyle, ProgressBar } from './ClassCard';
import {
  classBadge,
  classPercent,
  sectionCount,
  statusLabel,
  yearsText,
  type ClassProgress,
  type ClassStatus,
  type Requirement,
} from './rules';

const STATUS_OPTIONS: [ClassStatus, string][] = [
  ['EM_ANDAMENTO', 'Em andamento'],
  ['CONCLUIDO', 'Concluída'],
  ['INVESTIDO', 'Investido'],
];

export interface ClassDetailProps {
  progress: ClassProgress;
  mayModify: boolean;
  /** Some action is under way: the start buttons and the status list wait for it. */
  busy: boolean;
  saving: ReadonlySet<number>;
  error: string;
  success: string;
  onBack: () => void;
  onStart: (agrupada: boolean) => void;
  onStatus: (status: ClassStatus) => void;
  onToggle: (requirement: Requirement) => void;
}

export function ClassDetail(props: ClassDetailProps) {
  const { progress, mayModify, busy, saving } = props;
  const { classe } = progress;
  const percent = classPercent(progress);
  const started = progress.progresso_id !== undefined && progress.progresso_id !== null;
  const done = progress.requisitos_concluidos ?? 0;
  const total = progress.total_obrigatorios ?? 0;
  const sections = progress.secoes ?? [];

  return (
    <>
      <header className="panel classes-detail-head" style={colourStyle(progress)}>
        <button type="button" className="btn btn-ghost small" onClick={props.onBack}>
          Voltar para Classes
        </button>
        <div className="classes-detail-title">
          <img className="classes-badge large" src={classBadge(classe.nome)} alt={classe.nome} />
          <div>
            <span className="eyebrow">CLASSE REGULAR</span>
            <h1>{classe.nome}</h1>
            <p>{classe.descricao || `Formação recomendada a partir dos ${yearsText(classe.idade_minima)} anos.`}</p>
          </div>
        </div>
        <div className="classes-detail-progress">
          <ProgressBar percent={percent} label={`Progresso de ${classe.nome}`} />
          <strong>{`${percent}%`}</strong>
          <span>{`${done} de ${total} requisitos`}</span>
        </div>
      </header>
      <ErrorLine message={props.error} />
      <SuccessLine message={props.success} />

      <div className="classes-detail-body">
        <aside className="panel classes-facts">
          <dl>
            <div>
              <dt>Situação</dt>
              <dd>{statusLabel(progress.status)}</dd>
            </div>
            <div>
              <dt>Idade mínima</dt>
              <dd>{`${yearsText(classe.idade_minima)} anos`}</dd>
            </div>
            <div>
              <dt>Concluídos</dt>
              <dd>{`${done}/${total}`}</dd>
            </div>
          </dl>
          {mayModify && started && (
            <label className="classes-status-field">
              <span>Alterar situação</span>
              <select
                value={progress.status ?? ''}
                disabled={busy}
                onChange={(event) => props.onStatus(event.target.value as ClassStatus)}
              >
                {!STATUS_OPTIONS.some(([value]) => value === progress.status) && <option value={progress.status ?? ''} hidden />}
                {STATUS_OPTIONS.map(([value, label]) => (
                  <option key={value} value={value}>
                    {label}
                  </option>
                ))}
              </select>
            </label>
          )}
          {mayModify && !started && (
            <div className="classes-start">
              <button type="button" className="btn btn-primary" disabled={busy} onClick={() => props.onStart(false)}>
                Iniciar classe
              </button>
              <button type="button" className="btn btn-ghost" disabled={busy} onClick={() => props.onStart(true)}>
                Iniciar agrupadas
              </button>
            </div>
          )}
        </aside>

        <section className="panel classes-requirements" aria-labelledby="classes-requirements-title">
          <span className="eyebrow">ACOMPANHAMENTO</span>
          <h2 id="classes-requirements-title">Requisitos da classe</h2>
          {sections.length === 0 ? (
            <p className="classes-empty">Nenhum requisito cadastrado.</p>
          ) : (
            sections.map((section, index) => (
              <div key={`${index}-${section.nome}`} className="classes-section">
                <h3>
                  <span>{section.nome}</span>
                  <small>{sectionCount(section)}</small>
                </h3>
                <ul>
                  {(section.requisitos ?? []).map((requirement) => {
                    const isDone = requirement.status === 'CONCLUIDO';
                    return (
                      <li key={requirement.id}>
                        <button
                          type="button"
                          className={`classes-requirement${isDone ? ' done' : ''}`}
                          aria-pressed={isDone}
                          disabled={!mayModify || !started || saving.has(requirement.id)}
                          onClick={() => props.onToggle(requirement)}
                        >
                          <span className="classes-check" aria-hidden="true">
                            {isDone ? '✓' : ''}
                          </span>
                          <span className="classes-requirement-text">
                            <strong>{requirement.nome}</strong>
                            {requirement.descricao && <small>{requirement.descricao}</small>}
                          </span>
                          {requirement.avancada && <span className="classes-advanced">Avançada</span>}
                        </button>
                      </li>
                    );
                  })}
                </ul>
              </div>
            ))
          )}
        </section>
      </div>
    </>
  );
}
