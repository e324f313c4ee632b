import type { CatalogueViewStore } from './view';

/** One record of the offline specialties catalogue, `/catalog.json`. */
export interface SpecialtyRecord {
  area: string;
  nome: string;
  sigla: string;
  nivel: string;
  ano: string;
  conteudo: string;
  imagem: string | null;
}

/** The catalogue's records and its view, both kept by the page root. */
export interface CatalogueState {
  records: readonly SpecialtyRecord[];
  view: CatalogueViewStore;
}

/** Reads the catalogue file the page carries with it; works offline and before sign-in. */
export async function loadCatalogue(): Promise<SpecialtyRecord[]> {
  const response = await fetch('/catalog.json');
  const records: unknown = JSON.parse(await response.text());
  if (!Array.isArray(records)) throw new Error('catalogue is not a list');
  return records as SpecialtyRecord[];
}
