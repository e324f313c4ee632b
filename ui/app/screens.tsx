import type { ComponentType } from 'react';
import type { Member } from '../core/api/member';
import { screenFor, type ModuleDescriptor, type ScreenName } from '../core/modules/catalogue';
import { ModuleIcon } from '../core/modules/ModuleIcon';
import type { SpecialtyRecord } from '../core/specialtyRecord';
import { SpecialtiesScreen } from '../training/specialties/SpecialtiesScreen';
import { TestsScreen } from '../training/evaluations/TestsScreen';
import { TasksScreen } from '../training/tasks/TasksScreen';
import { AttendanceScreen } from '../training/attendance/AttendanceScreen';
import { UnitScreen } from '../training/unit/UnitScreen';
import { EventsScreen } from '../admin/events/EventsScreen';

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
  events: EventsScreen,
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
  return <Screen {...props} />;
}
