// The signed-in member as the back-end sends it. Fields beyond these are kept in
// storage untouched, hence the open index signature.
export interface Member {
  matricula: number;
  nome: string;
  email: string;
  funcao: string;
  unidade?: string;
  codigo_clube?: string | null;
  foto_url?: string | null;
  [field: string]: unknown;
}
