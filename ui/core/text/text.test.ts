import { afterEach, describe, expect, it } from 'vitest';
import { clean } from './clean';
import { initialsAsWritten, sidebarInitials } from './initials';
import { lowerPt } from './lowerPt';
import { shortDate } from './shortDate';

describe('shortDate', () => {
  const original = process.env.TZ;
  afterEach(() => {
    process.env.TZ = original;
  });

  it.each(['UTC', 'America/Sao_Paulo', 'America/Los_Angeles', 'Pacific/Kiritimati', 'Pacific/Pago_Pago', 'Asia/Tokyo'])(
    'reads 2024-03-05 as 05/03/2024 in %s',
    (zone) => {
      process.env.TZ = zone;
      expect(shortDate('2024-03-05')).toBe('05/03/2024');
    },
  );

  it('says "Sem data" for an empty or absent value', () => {
    expect(shortDate('')).toBe('Sem data');
    expect(shortDate(null)).toBe('Sem data');
    expect(shortDate(undefined)).toBe('Sem data');
  });

  it('reads a value with a time as a moment', () => {
    process.env.TZ = 'UTC';
    expect(shortDate('2024-12-31T23:30:00Z')).toBe('31/12/2024');
  });
});

describe('initials', () => {
  it.each([
    ['Ana Beatriz Souza', 'AB', 'AB'],
    ['ana beatriz', 'AB', 'ab'],
    ['  Ícaro   de Lima ', 'ÍD', 'Íd'],
    ['Maria', 'M', 'M'],
  ])('%j gives %s in the sidebar and %s in the header', (name, sidebar, header) => {
    expect(sidebarInitials(name)).toBe(sidebar);
    expect(initialsAsWritten(name)).toBe(header);
  });

  it('shows "Q" for a visitor', () => {
    expect(sidebarInitials(null)).toBe('Q');
  });
});

describe('lowerPt', () => {
  it('lower-cases accented capitals', () => {
    expect(lowerPt('AÇÃO É SAÚDE')).toBe('ação é saúde');
  });
});

describe('clean', () => {
  it.each([
    ['', ''],
    ['   ', ''],
    ['<ol><li>Um</li></ol>', '<ol><li>Um</li></ol>'],
    ['a<script>alert(1)</script>b<SCRIPT src=x></Script>c', 'abc'],
    ['<style>p{}</style><p>x</p>', '<p>x</p>'],
    ['<img src="a.png" onerror="alert(1)"><b onClick = \'x()\'>t</b>', '<img src="a.png"><b>t</b>'],
    ['<a href="https://x" target="_blank">link</a>', '<a target="_blank">link</a>'],
    ['<a HREF = \'javascript:alert(1)\'>x</a>', '<a>x</a>'],
    ['um&nbsp;dois&NBSP;', 'um dois'],
    ['  <p>x</p>\n', '<p>x</p>'],
    ['<script>never closed', '<script>never closed'],
  ])('%j becomes %j', (input, output) => {
    expect(clean(input)).toBe(output);
  });
});
