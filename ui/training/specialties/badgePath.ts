/** Address of a specialty badge served by the host from the embedded images. */
export function badgePath(imagem: string): string {
  return `/images/${encodeURIComponent(imagem)}`;
}
