import { useEffect, useState } from 'react';
import { ChevronDown } from 'lucide-react';
import type { Member } from '../api/member';
import { GROUPS, moduleById, type GroupId, type ModuleDescriptor } from '../modules/catalogue';
import { ModuleIcon } from '../modules/ModuleIcon';
import { sidebarInitials } from '../text/initials';
import { Brand } from './Brand';
import './Sidebar.css';

export interface SidebarProps {
  member: Member | null;
  modules: readonly ModuleDescriptor[];
  activeId: string;
  menuOpen: boolean;
  open: (id: string) => void;
  closeMenu: () => void;
  signOut: () => void;
}

export function Sidebar({ member, modules, activeId, menuOpen, open, closeMenu, signOut }: SidebarProps) {
  const [expanded, setExpanded] = useState<ReadonlySet<GroupId>>(() => new Set<GroupId>(['pessoal', 'clube']));
  const activeGroup = moduleById(activeId).group;

  // Opening a module from elsewhere (a dashboard card, say) must reveal it here.
  useEffect(() => {
    setExpanded((current) => (current.has(activeGroup) ? current : new Set(current).add(activeGroup)));
  }, [activeId, activeGroup, modules]);

  const toggle = (group: GroupId) =>
    setExpanded((current) => {
      const next = new Set(current);
      if (!next.delete(group)) next.add(group);
      return next;
    });

  const choose = (id: string) => {
    open(id);
    closeMenu();
  };

  return (
    <aside className={`sidebar${menuOpen ? ' open' : ''}`} aria-label="Navegação">
      <button type="button" className="sidebar-close" onClick={closeMenu} aria-label="Fechar menu">
        ×
      </button>
      <Brand className="sidebar-brand" size={38} />

      <div className="sidebar-member">
        <span className="avatar">{sidebarInitials(member ? String(member.nome ?? '') : null)}</span>
        <div className="sidebar-member-text">
          <strong>{member ? member.nome : 'Modo visitante'}</strong>
          <span>{member ? member.funcao : 'Catálogo offline'}</span>
          <small>{member?.unidade ?? ''}</small>
        </div>
        <button
          type="button"
          className="sidebar-bell"
          title="Notificações"
          aria-label="Notificações"
          onClick={() => choose('notificacoes')}
        >
          <ModuleIcon name="notificacoes" size={16} />
        </button>
      </div>

      <nav className="sidebar-nav">
        <button
          type="button"
          className={`nav-link${activeId === 'dashboard' ? ' active' : ''}`}
          aria-current={activeId === 'dashboard' ? 'page' : undefined}
          onClick={() => choose('dashboard')}
        >
          <ModuleIcon name="dashboard" />
          <span>Dashboard</span>
        </button>

        {GROUPS.map((group) => {
          const entries = modules.filter((m) => m.group === group.id && m.id !== 'dashboard');
          const holdsAny = modules.some((m) => m.group === group.id);
          if (!holdsAny) return null;
          const isOpen = expanded.has(group.id);
          return (
            <section key={group.id} className={`nav-group${isOpen ? ' expanded' : ''}`} data-group={group.id}>
              <button
                type="button"
                className={`nav-group-button${activeGroup === group.id ? ' emphasised' : ''}`}
                aria-expanded={isOpen}
                onClick={() => toggle(group.id)}
              >
                <ModuleIcon name={group.icon} />
                <span className="nav-group-label">{group.label}</span>
                <ChevronDown className="chevron" size={16} aria-hidden="true" />
              </button>
              <div className="nav-group-body" aria-hidden={!isOpen} inert={!isOpen}>
                <div className="nav-group-inner">
                  {entries.map((m) => (
                    <button
                      key={m.id}
                      type="button"
                      className={`nav-link${activeId === m.id ? ' active' : ''}`}
                      aria-current={activeId === m.id ? 'page' : undefined}
                      onClick={() => choose(m.id)}
                    >
                      <ModuleIcon name={m.id} />
                      <span>{m.label}</span>
                    </button>
                  ))}
                </div>
              </div>
            </section>
          );
        })}
      </nav>

      <footer className="sidebar-footer">
        <img className="sidebar-smoke" src="/campfire-smoke.svg" alt="" aria-hidden="true" />
        <button type="button" className="btn btn-ghost sidebar-signout" onClick={signOut}>
          Sair da conta
        </button>
      </footer>
    </aside>
  );
}
