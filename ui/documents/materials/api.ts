import { jsonPost, request } from '../../core/api/client';
import { strictList } from '../../core/api/lists';
import type { Draft, Id, Material } from './rules';

export async function loadMaterials(): Promise<Material[]> {
  return strictList<Material>(await request('/materiais'), ['materiais']);
}

export function publish(draft: Draft): Promise<unknown> {
  return request('/materiais', jsonPost(draft));
}

export function remove(id: Id): Promise<unknown> {
  return request(`/materiais/${encodeURIComponent(String(id))}`, { method: 'DELETE' });
}
