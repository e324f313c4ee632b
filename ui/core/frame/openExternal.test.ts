import { afterEach, describe, expect, it, vi } from 'vitest';
import { host, type HostGlobal } from '../bridge/host';
import { openExternal } from './openExternal';
import { saveFile } from './saveFile';

vi.mock('../bridge/host', () => ({ host: vi.fn() }));
const hostMock = vi.mocked(host);

afterEach(() => {
  vi.restoreAllMocks();
  hostMock.mockReset();
});

function withOpener(openUrl = vi.fn().mockResolvedValue(undefined)) {
  hostMock.mockReturnValue({ opener: { openUrl } } as unknown as HostGlobal);
  return openUrl;
}

describe('openExternal', () => {
  it('opens the trimmed address through the host opener', async () => {
    const openUrl = withOpener();
    await openExternal('  HTTPS://quarvo.example/material.pdf \n');
    expect(openUrl).toHaveBeenCalledWith('HTTPS://quarvo.example/material.pdf');
  });

  it.each(['mailto:a@b.c', 'javascript:alert(1)', 'file:///etc/passwd', 'quarvo://auth', '', 'www.site.com'])(
    'refuses %j with "Endereço externo inválido."',
    async (address) => {
      const openUrl = withOpener();
      await expect(openExternal(address)).rejects.toThrow('Endereço externo inválido.');
      expect(openUrl).not.toHaveBeenCalled();
    },
  );

  it('passes a failure of the host opener on unchanged', async () => {
    withOpener(vi.fn().mockRejectedValue('Not allowed to open url http://x'));
    await expect(openExternal('http://x')).rejects.toBe('Not allowed to open url http://x');
  });

  it('falls back to a new window without a way back to this page', async () => {
    hostMock.mockReturnValue(undefined);
    const opened = { opener: window, location: { replace: vi.fn() } };
    const open = vi.spyOn(window, 'open').mockReturnValue(opened as unknown as Window);
    await openExternal('http://x/y');
    expect(open).toHaveBeenCalledOnce();
    expect(opened.opener).toBeNull();
    expect(opened.location.replace).toHaveBeenCalledWith('http://x/y');
  });

  it('reports a refused new window', async () => {
    hostMock.mockReturnValue(undefined);
    vi.spyOn(window, 'open').mockReturnValue(null);
    await expect(openExternal('https://x')).rejects.toThrow('O sistema bloqueou a abertura do endereço.');
  });
});

describe('saveFile', () => {
  it('clicks a download link named after the file and releases the address later', () => {
    vi.useFakeTimers();
    const create = vi.fn().mockReturnValue('blob:1');
    const revoke = vi.fn();
    Object.assign(URL, { createObjectURL: create, revokeObjectURL: revoke });
    const clicked: HTMLAnchorElement[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      clicked.push(this);
    });
    saveFile(new Blob(['%PDF']), 'relatorio.pdf');
    expect(clicked[0].download).toBe('relatorio.pdf');
    expect(clicked[0].getAttribute('href')).toBe('blob:1');
    expect(document.querySelector('a[download]')).toBeNull();
    vi.advanceTimersByTime(1999);
    expect(revoke).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(revoke).toHaveBeenCalledWith('blob:1');
    vi.useRealTimers();
  });
});
