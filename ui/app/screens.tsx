import { lazy, Suspense, type ComponentType } from 'react';
import type { Member } from '../core/api/member';
import { screenFor, type ModuleDescriptor, type ScreenName } from '../core/modules/catalogue';
import { ModuleIcon } from '../core/modules/ModuleIcon';
import type { SpecialtyRecord } from '../core/specialtyRecord';

// Screens load when first opened, so the start script stays small as screens are added.
const screen = <P,>(load: () => Promise<ComponentType<P>>) => lazy(async () => ({ default: await load() }));
const SpecialtiesScreen = screen(() => import('../training/specialties/SpecialtiesScreen').then((m) => m.SpecialtiesScreen));
const TestsScreen = screen(() => import('../training/evaluations/TestsScreen').then((m) => m.TestsScreen));
const TasksScreen = screen(() => import('../training/tasks/TasksScreen').then((m) => m.TasksScreen));
const AttendanceScreen = screen(() => import('../training/attendance/AttendanceScreen').then((m) => m.AttendanceScreen));
const UnitScreen = screen(() => import('../training/unit/UnitScreen').then((m) => m.UnitScreen));

export interface CatalogueState {
  records: readonly SpecialtyRecord[];
  search: string;
  setSearch: (text: string) => void;
  selected: SpecialtyRecord | null;
  setSelected: (record: SpecialtyRecord | null) => void;
}

/** Everything a screen may need; each screen takes the parts its module uses. */
export interface ScreenProps {
  module: ModuleDescriptor;
  member: Member | null;
  open: (id: string) => void;
  offered: readonly ModuleDescriptor[];
  catalogue: CatalogueState;
}

// Feature screens register here as they are built.
const SCREENS: Partial<Record<ScreenName, ComponentType<ScreenProps>>> = {
  attendance: AttendanceScreen,
  unit: UnitScreen,
  specialties: ({ catalogue }) => <SpecialtiesScreen {...catalogue} />,
  tasks: TasksScreen,
  tests: TestsScreen,
};

function NotAvailable({ module }: ScreenProps) {
  return (
    <section className="panel not-available">
      <ModuleIcon name={module.id} size={40} />
      <h1>{module.label}</h1>
      <p>Esta tela ainda não está disponível nesta versão.</p>
    </section>
  );
}

export function ModuleScreen(props: ScreenProps) {
  const Screen = SCREENS[screenFor(props.module)] ?? NotAvailable;
  return (
    <Suspense fallback={null}>
      <Screen {...props} />
    </Suspense>
  );
}
