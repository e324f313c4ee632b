import type { ComponentType } from 'react';
import { screenFor, type ScreenName } from '../core/modules/catalogue';
import { GenericScreen } from '../core/generic/GenericScreen';
import type { ScreenProps } from '../core/modules/screenProps';
import { AttendanceScreen } from '../training/attendance/AttendanceScreen';
import type { CatalogueState } from '../training/specialties/api';
import { SpecialtiesScreen } from '../training/specialties/SpecialtiesScreen';
import { TasksScreen } from '../training/tasks/TasksScreen';
import { TestsScreen } from '../training/tests/TestsScreen';
import { UnitScreen } from '../training/unit/UnitScreen';
import { ClassesScreen } from '../training/classes/ClassesScreen';
import { EventsScreen } from '../admin/events/EventsScreen';
import { NotificationsScreen } from '../documents/notifications/NotificationsScreen';
import { MaterialsScreen } from '../documents/materials/MaterialsScreen';
import { ProblemReportsScreen } from '../documents/problem-reports/ProblemReportsScreen';
import { TreasuryScreen } from '../admin/treasury/TreasuryScreen';
import { InventoryScreen } from '../admin/inventory/InventoryScreen';
import { SettingsScreen } from '../member/settings/SettingsScreen';
import { HealthScreen } from '../member/health/HealthScreen';
import { ClubScreen } from '../admin/club/ClubScreen';
import { RankingScreen } from '../documents/ranking/RankingScreen';
import { JoinRequestsScreen } from '../admin/join-requests/JoinRequestsScreen';
import { AccessScreen } from '../documents/access/AccessScreen';
import { ProgrammeScreen } from '../admin/programme/ProgrammeScreen';
import { MeetingsScreen } from '../admin/meetings/MeetingsScreen';
import { ReportsScreen } from '../documents/reports/ReportsScreen';
import { LettersScreen } from '../documents/letters/LettersScreen';
import { DashboardScreen } from '../member/dashboard/DashboardScreen';
import { ProfileScreen } from '../member/profile/ProfileScreen';

/** A screen's props as the root gives them: the shared ones and the catalogue the root keeps. */
export type RootScreenProps = ScreenProps & { catalogue: CatalogueState };

// The screen registry: one line per built screen, keyed by the screen named in the module table.
const SCREENS: Partial<Record<ScreenName, ComponentType<RootScreenProps>>> = {
  attendance: AttendanceScreen,
  unit: UnitScreen,
  specialties: ({ catalogue }) => <SpecialtiesScreen {...catalogue} />,
  tasks: TasksScreen,
  tests: TestsScreen,
  classes: ClassesScreen,
  events: EventsScreen,
  notifications: NotificationsScreen,
  materials: MaterialsScreen,
  'problem-report': ProblemReportsScreen,
  treasury: TreasuryScreen,
  inventory: InventoryScreen,
  account: SettingsScreen,
  health: HealthScreen,
  'my-club': ClubScreen,
  ranking: RankingScreen,
  'join-requests': JoinRequestsScreen,
  'access-recovery': AccessScreen,
  'meeting-control': ProgrammeScreen,
  meetings: MeetingsScreen,
  reports: ReportsScreen,
  letters: LettersScreen,
  dashboard: DashboardScreen,
  profile: ProfileScreen,
  generic: GenericScreen,
};

export function ModuleScreen(props: RootScreenProps) {
  const Screen = SCREENS[screenFor(props.module)] ?? GenericScreen;
  return <Screen {...props} />;
}
