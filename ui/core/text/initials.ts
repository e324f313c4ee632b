/** First letters of the first two blank-separated pieces, as written. */
export function initialsAsWritten(name: string): string {
  return name
    .split(' ')
    .filter((piece) => piece !== '')
    .slice(0, 2)
    .map((piece) => piece[0])
    .join('');
}

/** The sidebar's avatar: capital initials, "QUARVO" standing in for a visitor. */
export function sidebarInitials(name: string | null | undefined): string {
  return initialsAsWritten(name ?? 'QUARVO').toLocaleUpperCase('pt-BR');
}
