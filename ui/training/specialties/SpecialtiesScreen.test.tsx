import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import type { SpecialtyRecord } from './api';
import { CatalogueScreen, SpecialtiesScreen } from './SpecialtiesScreen';
import { catalogueViewStore, EMPTY_VIEW } from './view';

const ALIVIO: SpecialtyRecord = {
  area: 'adra',
  nome: 'Alívio da fome',
  sigla: 'AD 001',
  nivel: '1',
  ano: '2005',
  conteudo:
    '<ol start="3"><li>Explicar a fome.</li><li>Participar de uma campanha:<ol style="list-style-type: lower-alpha"><li>divulgar;</li><li>separar.</li></ol></li></ol>',
  imagem: 'ad001.png',
};
const ARBUSTOS: SpecialtyRecord = {
  area: 'estudo-da-natureza',
  nome: 'Arbustos',
  sigla: 'EN 019',
  nivel: '',
  ano: '',
  conteudo: '  ',
  imagem: 'en019.png',
};
const MESTRADO: SpecialtyRecord = {
  area: 'mestrado-de-especialidades',
  nome: 'MESTRADO EM ADRA',
  sigla: 'ME 001',
  nivel: '-',
  ano: '1976',
  conteudo: '<ol><li>Possuir sete especialidades da área de ADRA (AD).</li></ol>',
  imagem: null,
};
const NO_CODE: SpecialtyRecord = { ...MESTRADO, nome: 'Sem sigla', sigla: '' };
const RECORDS = [ALIVIO, ARBUSTOS, MESTRADO, NO_CODE];

/** Holds the state the page root would hold; `shown` lets a test unmount the screen. */
function Root({ records = RECORDS, start = '' }: { records?: SpecialtyRecord[]; start?: string }) {
  const [search, setSearch] = useState(start);
  const [selected, setSelected] = useState<SpecialtyRecord | null>(null);
  const [shown, setShown] = useState(true);
  return (
    <>
      <button type="button" onClick={() => setShown((s) => !s)}>
        alternar
      </button>
      {shown && (
        <SpecialtiesScreen
          records={records}
          search={search}
          setSearch={setSearch}
          selected={selected}
          setSelected={setSelected}
        />
      )}
    </>
  );
}

// The cards the search shows; the others stay in the document, hidden.
const cardNames = () => [...document.querySelectorAll('.specialty-card:not([hidden]) strong')].map((e) => e.textContent);

describe('list view', () => {
  test('header, search field and one card per record with its area and sigla line', () => {
    render(<Root />);
    expect(screen.getByRole('heading', { name: 'Especialidades' })).toBeInTheDocument();
    expect(screen.getByText('Catálogo completo disponível mesmo sem conexão.')).toBeInTheDocument();
    expect(screen.getByText('4 conteúdos armazenados')).toBeInTheDocument();
    expect(screen.getByPlaceholderText('Buscar por nome, área ou sigla…')).toHaveValue('');
    expect(cardNames()).toEqual(['Alívio da fome', 'Arbustos', 'MESTRADO EM ADRA', 'Sem sigla']);
    const first = screen.getAllByRole('button', { name: /Alívio da fome/ })[0];
    expect(first.querySelector('small')?.textContent).toBe('adra · AD 001');
    expect(within(first).getByText('›')).toBeInTheDocument();
  });

  test('a search narrows the list but the note keeps counting every loaded record', async () => {
    render(<Root />);
    await userEvent.type(screen.getByPlaceholderText('Buscar por nome, área ou sigla…'), 'adra');
    await waitFor(() => expect(cardNames()).toEqual(['Alívio da fome', 'MESTRADO EM ADRA']));
    expect(screen.getByText('4 conteúdos armazenados')).toBeInTheDocument();
    await userEvent.type(screen.getByPlaceholderText('Buscar por nome, área ou sigla…'), 'zzz');
    await waitFor(() => expect(cardNames()).toEqual([]));
  });

  test('the field shows a keystroke before the list follows it', async () => {
    render(<Root />);
    fireEvent.change(screen.getByPlaceholderText('Buscar por nome, área ou sigla…'), { target: { value: 'arb' } });
    expect(screen.getByPlaceholderText('Buscar por nome, área ou sigla…')).toHaveValue('arb');
    expect(cardNames()).toHaveLength(4);
    await waitFor(() => expect(cardNames()).toEqual(['Arbustos']));
  });

  test('a narrowing hides cards and a widening shows the same elements and pictures again', async () => {
    render(<Root />);
    const field = screen.getByPlaceholderText('Buscar por nome, área ou sigla…');
    const cards = [...document.querySelectorAll('.specialty-card')];
    const imgs = [...document.querySelectorAll('.specialty-card img')];
    for (const [search, names] of [
      ['adra', ['Alívio da fome', 'MESTRADO EM ADRA']],
      ['ad 001', ['Alívio da fome']],
      ['zzz', []],
      ['', RECORDS.map((r) => r.nome)],
    ] as const) {
      fireEvent.change(field, { target: { value: search } });
      await waitFor(() => expect(cardNames()).toEqual(names));
      expect([...document.querySelectorAll('.specialty-card')]).toEqual(cards);
      expect([...document.querySelectorAll('.specialty-card img')]).toEqual(imgs);
    }
  });

  test('cards the search leaves out are hidden: no role, no name, no place in the tab order', async () => {
    render(<Root />);
    fireEvent.change(screen.getByPlaceholderText('Buscar por nome, área ou sigla…'), { target: { value: 'arb' } });
    await waitFor(() => expect(cardNames()).toEqual(['Arbustos']));
    const cardButtons = screen.getAllByRole('button').filter((b) => b.classList.contains('specialty-card'));
    expect(cardButtons.map((b) => b.querySelector('strong')?.textContent)).toEqual(['Arbustos']);
    expect(screen.queryByRole('button', { name: /Alívio da fome/ })).toBeNull();
    expect(screen.queryByRole('img', { name: 'Emblema de Alívio da fome' })).toBeNull();
    const field = screen.getByPlaceholderText('Buscar por nome, área ou sigla…');
    field.focus();
    await userEvent.tab();
    expect(document.activeElement).toBe(cardButtons[0]);
    await userEvent.tab();
    expect(document.activeElement).toBe(document.body);
  });

  test('before the file is read the list is empty and the note counts 0', () => {
    render(<Root records={[]} />);
    expect(screen.getByText('0 conteúdos armazenados')).toBeInTheDocument();
    expect(cardNames()).toEqual([]);
  });

  test('list badges load lazily from the image folder', () => {
    render(<Root />);
    const img = screen.getByAltText('Emblema de Alívio da fome');
    expect(img).toHaveAttribute('src', '/images/ad001.png');
    expect(img).toHaveAttribute('loading', 'lazy');
  });

  test('without an image the module icon stands above the sigla, or above QUARVO', () => {
    render(<Root />);
    const [mestrado, noCode] = [...document.querySelectorAll('.specialty-card')].slice(2);
    for (const [card, code] of [
      [mestrado, 'ME 001'],
      [noCode, 'QUARVO'],
    ] as const) {
      expect(card.querySelector('img')).toBeNull();
      expect(card.querySelector('[data-icon="especialidades"]')).not.toBeNull();
      expect(card.querySelector('.specialty-badge-code')?.textContent).toBe(code);
    }
  });

  test('a badge whose image fails switches to the fallback and stays there', async () => {
    render(<Root />);
    fireEvent.error(screen.getByAltText('Emblema de Arbustos'));
    expect(screen.queryByAltText('Emblema de Arbustos')).toBeNull();
    const card = screen.getAllByRole('button', { name: /Arbustos/ })[0];
    expect(within(card).getByText('EN 019', { selector: '.specialty-badge-code' })).toBeInTheDocument();
    // Other cards keep their own images.
    expect(screen.getByAltText('Emblema de Alívio da fome')).toBeInTheDocument();
    // Narrowing the list keeps the card and so its flag.
    await userEvent.type(screen.getByPlaceholderText('Buscar por nome, área ou sigla…'), 'arb');
    expect(screen.queryByAltText('Emblema de Arbustos')).toBeNull();
  });
});

describe('detail view', () => {
  test('shows the large badge at once, the detail line and the numbered requirements', async () => {
    render(<Root />);
    await userEvent.click(screen.getAllByRole('button', { name: /Alívio da fome/ })[0]);
    expect(screen.getByRole('button', { name: '← Voltar' })).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Alívio da fome' })).toBeInTheDocument();
    expect(screen.getByText('adra · Nível 1 · 2005')).toBeInTheDocument();
    const img = screen.getByAltText('Emblema de Alívio da fome');
    expect(img).toHaveAttribute('src', '/images/ad001.png');
    expect(img).toHaveAttribute('loading', 'eager');
    expect(screen.getByText('ROTEIRO DA ESPECIALIDADE')).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Requisitos' })).toBeInTheDocument();
    expect(screen.getByText('Itens e subitens preservados na ordem oficial')).toBeInTheDocument();
    expect([...document.querySelectorAll('.req-number')].map((e) => e.textContent)).toEqual(['1', '2']);
    expect([...document.querySelectorAll('.req-letter')].map((e) => e.textContent)).toEqual(['a)', 'b)']);
    expect(screen.getByText('4 conteúdos armazenados')).toBeInTheDocument();
    expect(screen.queryByPlaceholderText('Buscar por nome, área ou sigla…')).toBeNull();
  });

  test('empty level and year and blank content have their own texts', async () => {
    render(<Root />);
    await userEvent.click(screen.getAllByRole('button', { name: /Arbustos/ })[0]);
    expect(screen.getByText('estudo-da-natureza · Nível — · Ano não informado')).toBeInTheDocument();
    expect(screen.getByText('Conteúdo indisponível.')).toBeInTheDocument();
  });

  test('a master award shows the icon fallback with its sigla and level "-"', async () => {
    render(<Root />);
    await userEvent.click(screen.getAllByRole('button', { name: /MESTRADO EM ADRA/ })[0]);
    expect(screen.getByText('mestrado-de-especialidades · Nível - · 1976')).toBeInTheDocument();
    const badge = document.querySelector('.specialty-badge.large')!;
    expect(badge.querySelector('img')).toBeNull();
    expect(badge.querySelector('[data-icon="especialidades"]')).not.toBeNull();
    expect(badge.textContent).toBe('ME 001');
  });

  test('going back returns to the list with the same search', async () => {
    render(<Root />);
    await userEvent.type(screen.getByPlaceholderText('Buscar por nome, área ou sigla…'), 'AD 00');
    await userEvent.click(screen.getAllByRole('button', { name: /Alívio da fome/ })[0]);
    await userEvent.click(screen.getByRole('button', { name: '← Voltar' }));
    expect(screen.getByPlaceholderText('Buscar por nome, área ou sigla…')).toHaveValue('AD 00');
    expect(cardNames()).toEqual(['Alívio da fome']);
  });

  test('a fresh mount shows the same detail view or the same search', async () => {
    render(<Root />);
    const toggle = () => act(() => screen.getByRole('button', { name: 'alternar' }).click());
    await userEvent.type(screen.getByPlaceholderText('Buscar por nome, área ou sigla…'), 'mestrado');
    toggle();
    expect(document.querySelector('.specialties')).toBeNull();
    toggle();
    expect(screen.getByPlaceholderText('Buscar por nome, área ou sigla…')).toHaveValue('mestrado');
    expect(cardNames()).toEqual(['MESTRADO EM ADRA', 'Sem sigla']);

    await userEvent.click(screen.getAllByRole('button', { name: /MESTRADO EM ADRA/ })[0]);
    toggle();
    toggle();
    expect(screen.getByRole('heading', { name: 'MESTRADO EM ADRA' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: '← Voltar' })).toBeInTheDocument();
  });
});

describe('the catalogue as the page root shows it', () => {
  test('keeps its search and open specialty in the root store until the root empties it', async () => {
    const view = catalogueViewStore();
    const first = render(<CatalogueScreen records={RECORDS} view={view} />);
    await userEvent.type(screen.getByPlaceholderText('Buscar por nome, área ou sigla…'), 'adra');
    expect(view.get().search).toBe('adra');
    await userEvent.click(screen.getAllByRole('button', { name: /MESTRADO EM ADRA/ })[0]);
    first.unmount();

    render(<CatalogueScreen records={RECORDS} view={view} />);
    expect(screen.getByRole('heading', { name: 'MESTRADO EM ADRA' })).toBeInTheDocument();
    act(() => view.set(EMPTY_VIEW));
    expect(screen.getByPlaceholderText('Buscar por nome, área ou sigla…')).toHaveValue('');
    expect(cardNames()).toEqual(RECORDS.map((r) => r.nome));
  });
});
