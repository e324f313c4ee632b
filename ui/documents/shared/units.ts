import { request } from '../../core/api/client';
import { strictList } from '../../core/api/lists';

/** The club's unit names, offered as suggestions where a unit is typed. */
export async function loadUnitNames(): Promise<string[]> {
  const units = strictList<{ nome?: unknown }>(await request('/unidades'), ['unidades']);
  return units.map((u) => (typeof u?.nome === 'string' ? u.nome : '')).filter((nome) => nome !== '');
}
