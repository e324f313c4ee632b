import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { moduleById } from '../core/modules/catalogue';
import { catalogueViewStore } from '../training/specialties/view';
import { LOADING_DELAY_MS, ModuleScreen, prefetchScreens, type RootScreenProps } from './screens';

// The events screen's code is held back until a test lets it arrive; the ranking
// screen's arrives at once. Both stand-ins show which props reached them.
const gate = vi.hoisted(() => {
  let open = () => {};
  const opened = new Promise<void>((resolve) => (open = resolve));
  return { opened, open: () => open() };
});
vi.mock('../admin/events/EventsScreen', async () => {
  await gate.opened;
  return { EventsScreen: ({ module }: RootScreenProps) => <h1>{`tela ${module.label}`}</h1> };
});
// The notices screen fails to draw until a test mends it.
const broken = vi.hoisted(() => ({ failing: true }));
vi.mock('../documents/notifications/NotificationsScreen', () => ({
  NotificationsScreen: () => {
    if (broken.failing) throw new Error('dados inesperados');
    return <h1>tela Notificações</h1>;
  },
}));
// The materials screen counts how often its code is loaded.
const materials = vi.hoisted(() => ({ loads: 0 }));
vi.mock('../documents/materials/MaterialsScreen', () => {
  materials.loads++;
  return { MaterialsScreen: () => <h1>tela Materiais</h1> };
});
// The letters screen's code fails to arrive the first time it is asked for.
const letters = vi.hoisted(() => ({ loads: 0 }));
vi.mock('../documents/letters/LettersScreen', () => {
  if (++letters.loads === 1) throw new Error('falha de rede');
  return { LettersScreen: () => <h1>tela Ofícios</h1> };
});
vi.mock('../documents/ranking/RankingScreen', () => ({
  RankingScreen: ({ module, member }: RootScreenProps) => <h1>{`tela ${module.label} de ${member?.nome}`}</h1>,
}));

const props = (id: string): RootScreenProps => ({
  module: moduleById(id),
  member: { nome: 'Diretor Demo' } as RootScreenProps['member'],
  open: () => {},
  offered: [],
  catalogue: { records: [], view: catalogueViewStore() },
});

describe('screens loaded on first open', () => {
  it('shows the screen with the root props once its code has arrived', async () => {
    render(<ModuleScreen {...props('ranking')} />);
    expect(await screen.findByRole('heading', { name: 'tela Ranking de Diretor Demo' })).toBeInTheDocument();
  });

  it('stays blank during a short wait and says it is loading only when the wait becomes noticeable', async () => {
    render(<ModuleScreen {...props('eventos')} />);
    expect(screen.queryByRole('status')).toBeNull();
    expect(await screen.findByRole('status', {}, { timeout: LOADING_DELAY_MS * 5 })).toHaveTextContent('Carregando');

    gate.open();
    expect(await screen.findByRole('heading', { name: 'tela Eventos' })).toBeInTheDocument();
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('keeps a failing screen inside its panel and lets it be tried again', async () => {
    const quiet = vi.spyOn(console, 'error').mockImplementation(() => {});
    render(<ModuleScreen {...props('notificacoes')} />);
    expect(await screen.findByRole('alert')).toHaveTextContent('Não foi possível abrir esta tela.');

    broken.failing = false;
    fireEvent.click(screen.getByRole('button', { name: 'Tentar novamente' }));
    expect(await screen.findByRole('heading', { name: 'tela Notificações' })).toBeInTheDocument();
    quiet.mockRestore();
  });

  it('draws a screen fetched ahead in the same commit as its first open, and fetches it once', async () => {
    prefetchScreens([moduleById('materiais'), moduleById('materiais')]);
    await waitFor(() => expect(materials.loads).toBe(1));
    // Let the loaded module reach the registry (its promise settles after the import).
    await new Promise((resolve) => setTimeout(resolve, 0));
    render(<ModuleScreen {...props('materiais')} />);
    expect(screen.getByRole('heading', { name: 'tela Materiais' })).toBeInTheDocument();
    expect(materials.loads).toBe(1);
  });

  it('asks again for code that failed to arrive instead of keeping the failure', async () => {
    const quiet = vi.spyOn(console, 'error').mockImplementation(() => {});
    render(<ModuleScreen {...props('oficios')} />);
    expect(await screen.findByRole('heading', { name: 'tela Ofícios' })).toBeInTheDocument();
    expect(letters.loads).toBe(2);
    quiet.mockRestore();
  });
});
