import type { ReactNode } from 'react';
import type { Member } from '../api/member';
import { ModuleIcon } from '../modules/ModuleIcon';
import { initialsAsWritten } from '../text/initials';
import './PageHeader.css';

export interface PageHeaderProps {
  page: string;
  title: string;
  description?: ReactNode;
  eyebrow?: string;
  member?: Member | null;
  meta?: ReactNode;
  actions?: ReactNode;
  compact?: boolean;
}

export function PageHeader({ page, title, description, eyebrow = 'Tarvani', member, meta, actions, compact }: PageHeaderProps) {
  return (
    <header className={`page-header${compact ? ' compact' : ''}`}>
      <img className="page-header-hero" src="/page-hero.webp" alt="" aria-hidden="true" />
      <div className="page-header-main">
        <span className="eyebrow">{eyebrow}</span>
        <div className="page-header-title">
          <span className="page-header-tile">
            <ModuleIcon name={page} size={27} className="in-header" />
          </span>
          <div>
            <h1>{title}</h1>
            {description && <p>{description}</p>}
          </div>
        </div>
        {meta && <div className="page-header-meta">{meta}</div>}
        {actions && <div className="page-header-actions">{actions}</div>}
      </div>
      {member && (
        <aside className="page-header-member">
          <span className="avatar">{initialsAsWritten(String(member.nome ?? ''))}</span>
          <div>
            <small>Usuário conectado</small>
            <strong>{member.nome}</strong>
            <span>{member.funcao}</span>
            <span>{member.unidade ?? ''}</span>
          </div>
        </aside>
      )}
    </header>
  );
}
