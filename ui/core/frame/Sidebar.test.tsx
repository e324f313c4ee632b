import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import type { Member } from '../api/member';
import { offered } from '../modules/catalogue';
import { PageHeader } from './PageHeader';
import { Sidebar } from './Sidebar';

const member = (funcao: string, nome = 'ana Beatriz Souza') =>
  ({ matricula: 1, nome, email: '', funcao, unidade: 'Águias', codigo_clube: 'C' }) as Member;

function renderSidebar(m: Member | null, activeId = 'dashboard', extra: Partial<Parameters<typeof Sidebar>[0]> = {}) {
  const props = {
    member: m,
    modules: offered(m),
    activeId,
    menuOpen: false,
    open: vi.fn(),
    closeMenu: vi.fn(),
    signOut: vi.fn(),
    ...extra,
  };
  const view = render(<Sidebar {...props} />);
  return { props, view };
}

const groupButton = (label: string) => screen.queryByRole('button', { name: label, expanded: undefined });
const visibleEntries = () =>
  screen
    .getAllByRole('button')
    .map((b) => b.textContent)
    .filter(Boolean);

describe('sidebar', () => {
  it('shows a Desbravador only the groups holding offered modules', () => {
    renderSidebar(member('Desbravador'));
    expect(groupButton('Usuário')).toBeInTheDocument();
    expect(groupButton('Clube')).toBeInTheDocument();
    expect(groupButton('Abas especiais')).toBeNull();
    expect(groupButton('Direção')).toBeNull();
    expect(groupButton('Administração')).toBeNull();
  });

  it('shows a director every group but Administração, collapsed ones without entries', () => {
    renderSidebar(member('Diretor de Clube'));
    expect(groupButton('Abas especiais')).toHaveAttribute('aria-expanded', 'false');
    expect(groupButton('Direção')).toHaveAttribute('aria-expanded', 'false');
    expect(groupButton('Administração')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Tesouraria' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Tarefas' })).toBeInTheDocument();
  });

  it('expands and collapses a group on click', async () => {
    const user = userEvent.setup();
    renderSidebar(member('Diretor de Clube'));
    await user.click(groupButton('Direção')!);
    expect(screen.getByRole('button', { name: 'Relatórios' })).toBeInTheDocument();
    await user.click(groupButton('Clube')!);
    expect(screen.queryByRole('button', { name: 'Tarefas' })).toBeNull();
  });

  it('never lists dashboard inside Usuário, but emphasises that group while it is active', () => {
    renderSidebar(member('Desbravador'));
    expect(screen.queryAllByRole('button', { name: /Visão geral/ })).toHaveLength(0);
    expect(screen.getByRole('button', { name: 'Meu perfil' })).toBeInTheDocument();
    expect(groupButton('Usuário')).toHaveClass('emphasised');
    expect(screen.getByRole('button', { name: 'Dashboard' })).toHaveClass('active');
  });

  it('expands the group of a module opened from elsewhere', () => {
    const { props, view } = renderSidebar(member('Diretor de Clube'));
    view.rerender(<Sidebar {...props} activeId="oficios" />);
    expect(groupButton('Direção')).toHaveAttribute('aria-expanded', 'true');
    expect(screen.getByRole('button', { name: 'Ofícios' })).toHaveClass('active');
  });

  it('opens a module and closes the drawer; bell opens notifications; sign-out', async () => {
    const user = userEvent.setup();
    const { props } = renderSidebar(member('Desbravador'), 'dashboard', { menuOpen: true });
    await user.click(screen.getByRole('button', { name: 'Ranking' }));
    expect(props.open).toHaveBeenCalledWith('ranking');
    expect(props.closeMenu).toHaveBeenCalled();
    await user.click(screen.getByTitle('Notificações'));
    expect(props.open).toHaveBeenLastCalledWith('notificacoes');
    await user.click(screen.getByRole('button', { name: 'Sair da conta' }));
    expect(props.signOut).toHaveBeenCalledOnce();
  });

  it('shows the visitor card and only Especialidades under Clube', () => {
    renderSidebar(null, 'especialidades');
    expect(screen.getByText('Modo visitante')).toBeInTheDocument();
    expect(screen.getByText('Catálogo offline')).toBeInTheDocument();
    expect(screen.getByText('Q')).toHaveClass('avatar');
    expect(groupButton('Usuário')).toBeNull();
    // Nobody is signed in, so there is no "Sair da conta".
    expect(visibleEntries()).toEqual(['×', 'Dashboard', 'Clube', 'Especialidades']);
  });

  it('shows capital initials of the first two words', () => {
    renderSidebar(member('Desbravador'));
    expect(screen.getByText('AB')).toHaveClass('avatar');
  });
});

describe('page header', () => {
  it('shows the member card with initials as written and texts as text', () => {
    render(<PageHeader page="perfil" title="Meu perfil" member={member('Diretor de Clube', 'ana <i>Beatriz</i> Souza')} />);
    const card = screen.getByText('Usuário conectado').closest('aside')!;
    expect(within(card).getByText('a<')).toHaveClass('avatar');
    expect(within(card).getByText('ana <i>Beatriz</i> Souza')).toBeInTheDocument();
    expect(card.querySelector('i')).toBeNull();
    expect(screen.getByText('Tarvani')).toHaveClass('eyebrow');
  });

  it('omits the member card without a member', () => {
    render(<PageHeader page="perfil" title="Meu perfil" description="Dados" />);
    expect(screen.queryByText('Usuário conectado')).toBeNull();
  });
});
