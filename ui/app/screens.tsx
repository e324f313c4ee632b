import { Component, lazy, Suspense, useEffect, useState, type ComponentType, type ReactNode } from 'react';
import { afterNextPaint, whenIdle } from '../core/data/idle';
import { screenFor, type ModuleDescriptor, type ScreenName } from '../core/modules/catalogue';
import type { ScreenProps } from '../core/modules/screenProps';
import type { CatalogueState } from '../training/specialties/api';

/** A screen's props as the root gives them: the shared ones and the catalogue the root keeps. */
export type RootScreenProps = ScreenProps & { catalogue: CatalogueState };

type OnDemand<Props> = ((props: Props) => ReactNode) & {
  /** Fetches the screen's code and style sheet ahead of its first open. Never fails. */
  prefetch: () => Promise<void>;
};

/**
 * A screen whose code (and style sheet) is fetched the first time it is opened, or
 * earlier by `prefetch`, so the start script carries only the sign-in form and the
 * frame. Screens keep their named exports; this picks the one named here out of the
 * loaded module. Code that is already here draws in the same frame as the click that
 * opened the screen; only a first open without a prefetch waits for it.
 */
function onDemand<Name extends string, Props extends object>(
  load: () => Promise<Record<Name, (props: Props) => ReactNode>>,
  name: Name,
): OnDemand<Props> {
  let ready: ComponentType<Props> | undefined;
  let loading: Promise<ComponentType<Props>> | undefined;
  const waiting = () => lazy(() => fetchCode().then((Screen) => ({ default: Screen })));
  let Waiting = waiting();
  const fetchCode = () => {
    if (!loading) {
      const attempt = load().then((loaded) => (ready = loaded[name]));
      // A failed fetch is not kept (a lazy component would keep it for good): the next
      // open or retry asks again.
      attempt.catch(() => {
        if (loading !== attempt) return;
        loading = undefined;
        Waiting = waiting();
      });
      loading = attempt;
    }
    return loading;
  };
  const Screen = (props: Props) => {
    // Chosen once per mount, so a screen never changes its component while it is open.
    const [Shown] = useState<ComponentType<Props>>(() => ready ?? Waiting);
    return <Shown {...props} />;
  };
  return Object.assign(Screen, {
    prefetch: () =>
      fetchCode().then(
        () => undefined,
        () => undefined,
      ),
  });
}

const Catalogue = onDemand<'CatalogueScreen', CatalogueState>(
  () => import('../training/specialties/SpecialtiesScreen'),
  'CatalogueScreen',
);

const Generic = onDemand(() => import('../core/generic/GenericScreen'), 'GenericScreen');

// The screen registry: one line per built screen, keyed by the screen named in the module table.
const SCREENS: Partial<Record<ScreenName, OnDemand<RootScreenProps>>> = {
  attendance: onDemand(() => import('../training/attendance/AttendanceScreen'), 'AttendanceScreen'),
  unit: onDemand(() => import('../training/unit/UnitScreen'), 'UnitScreen'),
  specialties: Object.assign(({ catalogue }: RootScreenProps) => <Catalogue {...catalogue} />, {
    prefetch: Catalogue.prefetch,
  }),
  tasks: onDemand(() => import('../training/tasks/TasksScreen'), 'TasksScreen'),
  tests: onDemand(() => import('../training/tests/TestsScreen'), 'TestsScreen'),
  classes: onDemand(() => import('../training/classes/ClassesScreen'), 'ClassesScreen'),
  events: onDemand(() => import('../admin/events/EventsScreen'), 'EventsScreen'),
  notifications: onDemand(() => import('../documents/notifications/NotificationsScreen'), 'NotificationsScreen'),
  materials: onDemand(() => import('../documents/materials/MaterialsScreen'), 'MaterialsScreen'),
  'problem-report': onDemand(() => import('../documents/problem-reports/ProblemReportsScreen'), 'ProblemReportsScreen'),
  treasury: onDemand(() => import('../admin/treasury/TreasuryScreen'), 'TreasuryScreen'),
  inventory: onDemand(() => import('../admin/inventory/InventoryScreen'), 'InventoryScreen'),
  account: onDemand(() => import('../member/settings/SettingsScreen'), 'SettingsScreen'),
  health: onDemand(() => import('../member/health/HealthScreen'), 'HealthScreen'),
  'my-club': onDemand(() => import('../admin/club/ClubScreen'), 'ClubScreen'),
  ranking: onDemand(() => import('../documents/ranking/RankingScreen'), 'RankingScreen'),
  'join-requests': onDemand(() => import('../admin/join-requests/JoinRequestsScreen'), 'JoinRequestsScreen'),
  'access-recovery': onDemand(() => import('../documents/access/AccessScreen'), 'AccessScreen'),
  'meeting-control': onDemand(() => import('../admin/programme/ProgrammeScreen'), 'ProgrammeScreen'),
  meetings: onDemand(() => import('../admin/meetings/MeetingsScreen'), 'MeetingsScreen'),
  reports: onDemand(() => import('../documents/reports/ReportsScreen'), 'ReportsScreen'),
  letters: onDemand(() => import('../documents/letters/LettersScreen'), 'LettersScreen'),
  dashboard: onDemand(() => import('../member/dashboard/DashboardScreen'), 'DashboardScreen'),
  profile: onDemand(() => import('../member/profile/ProfileScreen'), 'ProfileScreen'),
  generic: Generic,
};

// A screen's code arrives from inside the program in a few milliseconds; a loading line
// that showed at once would only flicker. It appears when the wait becomes noticeable.
export const LOADING_DELAY_MS = 400;

function Loading() {
  const [shown, setShown] = useState(false);
  useEffect(() => {
    const timer = window.setTimeout(() => setShown(true), LOADING_DELAY_MS);
    return () => window.clearTimeout(timer);
  }, []);
  return shown ? (
    <p className="screen-loading" role="status">
      Carregando…
    </p>
  ) : null;
}

/**
 * One screen that fails to draw (or whose file fails to load) must not blank the whole
 * window: the frame stays, so the member can go elsewhere, and the screen can be tried
 * again. Keyed by module, so opening another screen starts it afresh.
 */
class ScreenFailure extends Component<{ children: ReactNode }, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(error: unknown) {
    console.error(error);
  }

  render() {
    if (!this.state.failed) return this.props.children;
    return (
      <section className="panel screen-failed" role="alert">
        <p>Não foi possível abrir esta tela.</p>
        <button type="button" className="btn" onClick={() => this.setState({ failed: false })}>
          Tentar novamente
        </button>
      </section>
    );
  }
}

function screenOf(module: ModuleDescriptor): OnDemand<RootScreenProps> {
  return SCREENS[screenFor(module)] ?? Generic;
}

/**
 * Fetches the screens of these modules one after the other, each when the page has
 * nothing else to do, so that their first open draws at once. Gives a function that
 * stops what has not started yet.
 */
export function prefetchScreens(modules: readonly ModuleDescriptor[]): () => void {
  const queue = [...new Set(modules.map(screenOf))];
  const next = () => {
    const screen = queue.shift();
    if (screen) cancel = whenIdle(() => void screen.prefetch().then(next));
  };
  let cancel = afterNextPaint(next);
  return () => {
    queue.length = 0;
    cancel();
  };
}

export function ModuleScreen(props: RootScreenProps) {
  const Screen = screenOf(props.module);
  return (
    <ScreenFailure key={props.module.id}>
      <Suspense fallback={<Loading />}>
        <Screen {...props} />
      </Suspense>
    </ScreenFailure>
  );
}
