import { host } from '../bridge/host';

export const INVALID_ADDRESS = 'Endereço externo inválido.';
export const OPEN_REFUSED = 'O sistema bloqueou a abertura do endereço.';

/** Opens a web address in the system browser; only http and https ever leave the page. */
export async function openExternal(address: string): Promise<void> {
  const url = address.trim();
  if (!/^https?:\/\//i.test(url)) throw new Error(INVALID_ADDRESS);

  const opener = host()?.opener;
  if (opener) {
    await opener.openUrl(url);
    return;
  }

  // Outside the desktop window. A window opened with "noopener" is always reported as
  // null, so a refusal could not be told from success: open a blank context, cut its
  // way back to this page, then send it on.
  const opened = window.open('about:blank', '_blank');
  if (!opened) throw new Error(OPEN_REFUSED);
  opened.opener = null;
  opened.location.replace(url);
}
