import type { CSSProperties } from 'react';
import { classBadge, classPercent, DEFAULT_COLOUR, statusLabel, yearsText, type ClassProgress } from './rules';

export function colourStyle(progress: ClassProgress): CSSProperties {
  return { '--class-colour': progress.classe?.cor || DEFAULT_COLOUR } as CSSProperties;
}

export function ProgressBar({ percent, label }: { percent: number; label: string }) {
  return (
    <div className="classes-bar" role="progressbar" aria-label={label} aria-valuemin={0} aria-valuemax={100} aria-valuenow={percent}>
      <span style={{ width: `${percent}%` }} />
    </div>
  );
}

export function ClassCard({ progress, onOpen }: { progress: ClassProgress; onOpen: () => void }) {
  const { classe } = progress;
  const percent = classPercent(progress);
  return (
    <button type="button" className="panel classes-card" style={colourStyle(progress)} onClick={onOpen}>
      <span className="classes-card-top">
        <img className="classes-badge" src={classBadge(classe.nome)} alt={classe.nome} />
        <span className="classes-card-tags">
          <span className={`classes-status status-${progress.status || 'NAO_INICIADO'}`}>{statusLabel(progress.status)}</span>
          <span className="classes-age">{`${yearsText(classe.idade_minima)}+ anos`}</span>
        </span>
      </span>
      <strong className="classes-card-name">{classe.nome}</strong>
      <span className="classes-card-text">{classe.descricao || 'Formação regular do Clube de Desbravadores.'}</span>
      <ProgressBar percent={percent} label={`Progresso de ${classe.nome}`} />
      <span className="classes-card-figures">
        <strong>{`${percent}%`}</strong>
        <span>{`${progress.requisitos_concluidos ?? 0}/${progress.total_obrigatorios ?? 0} requisitos`}</span>
      </span>
      <span className="classes-card-more">Ver progresso</span>
    </button>
  );
}
