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
