import { listOf, type Answerable, type ClassProgress } from '../shared/progress';
import { readTogether } from '../shared/reads';
import type { AttendanceAnswer, EarnedSpecialty } from './figures';

export type ActivityItem = Answerable & Record<string, unknown>;

export interface ProfileData {
  specialties: EarnedSpecialty[];
  classes: ClassProgress[];
  attendance: AttendanceAnswer;
  tasks: ActivityItem[];
  tests: ActivityItem[];
}

export const EMPTY_PROFILE: ProfileData = { specialties: [], classes: [], attendance: {}, tasks: [], tests: [] };

export interface ProfileLoad {
  data: ProfileData;
  sent: number;
  failed: number;
}

/** The five reads of the profile, sent together; a failed one counts as an empty answer. */
export async function loadProfile(matricula: string): Promise<ProfileLoad> {
  const own = encodeURIComponent(matricula);
  const { answers, sent, failed } = await readTogether([
    '/especialidades/atribuidas',
    `/desbravadores/${own}/progresso`,
    `/frequency/${own}`,
    '/tasks',
    '/tests',
  ]);
  const [specialties, classes, attendance, tasks, tests] = answers;
  return {
    data: {
      specialties: listOf<EarnedSpecialty>(specialties, 'especialidades'),
      classes: listOf<ClassProgress>(classes, 'classes'),
      attendance: attendance && typeof attendance === 'object' && !Array.isArray(attendance) ? (attendance as AttendanceAnswer) : {},
      tasks: listOf<ActivityItem>(tasks, 'tarefas'),
      tests: listOf<ActivityItem>(tests, 'testes'),
    },
    sent,
    failed,
  };
}
