/** Hands a blob to the web view's download handling under the given file name. */
export function saveFile(blob: Blob, fileName: string): void {
  const address = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = address;
  link.download = fileName;
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  // The download reads the address after the click returns; release it a little later.
  setTimeout(() => URL.revokeObjectURL(address), 2000);
}
