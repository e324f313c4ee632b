import { useEffect, useMemo, useRef, useSyncExternalStore } from 'react';
import { useAfterPaint } from '../../core/data/useAfterPaint';
import { Page } from '../../core/frame/elements';
import { PageHeader } from '../../core/frame/PageHeader';
import { LongList } from '../../core/list/LongList';
import type { CatalogueState, SpecialtyRecord } from './api';
import { Requirements } from './Requirements';
import { requirementsFor } from './requirements';
import { narrow, searchText } from './search';
import { SpecialtyBadge } from './SpecialtyBadge';
import { cardsThatFit } from './cardsThatFit';
import './specialties.css';

export interface SpecialtiesScreenProps {
  records: readonly SpecialtyRecord[];
  search: string;
  setSearch: (text: string) => void;
  selected: SpecialtyRecord | null;
  setSelected: (record: SpecialtyRecord | null) => void;
}

/** The catalogue as the page root shows it: its view comes from the root's store. */
export function CatalogueScreen({ records, view }: CatalogueState) {
  const { search, selected } = useSyncExternalStore(view.subscribe, view.get);
  return (
    <SpecialtiesScreen
      records={records}
      search={search}
      setSearch={(text) => view.set({ search: text })}
      selected={selected}
      setSelected={(record) => view.set({ selected: record })}
    />
  );
}

/** The offline specialties catalogue: search list and detail view. */
export function SpecialtiesScreen({ records, search, setSearch, selected, setSelected }: SpecialtiesScreenProps) {
  return (
    <Page className="specialties">
      <PageHeader
        page="especialidades"
        title="Especialidades"
        description="Catálogo completo disponível mesmo sem conexão."
        compact
        meta={<span className="specialties-note">{`${records.length} conteúdos armazenados`}</span>}
      />
      {selected ? (
        <SpecialtyDetail record={selected} onBack={() => setSelected(null)} />
      ) : (
        <SpecialtyList records={records} search={search} setSearch={setSearch} onOpen={setSelected} />
      )}
    </Page>
  );
}

interface ListProps {
  records: readonly SpecialtyRecord[];
  search: string;
  setSearch: (text: string) => void;
  onOpen: (record: SpecialtyRecord) => void;
}

interface Listed {
  record: SpecialtyRecord;
  index: number;
  text: string;
}

function SpecialtyList({ records, search, setSearch, onOpen }: ListProps) {
  // Every record keeps its card, keyed by its position in the file, while the search
  // narrows and widens the list: a card the search leaves out is hidden, so that a
  // keystroke only hides or shows the cards whose match changed, and a card shown again
  // comes back with its element, its decoded badge and its badge's failure flag.
  // Each entry's search text is made once, not on every keystroke.
  const entries = useMemo(
    () => records.map((record, index): Listed => ({ record, index, text: searchText(record) })),
    [records],
  );
  // The field answers each keystroke in a frame of its own; the list follows right after.
  const query = useAfterPaint(search);
  const listed = useMemo(() => new Set(narrow(entries, query)), [entries, query]);
  // Cards rendered earlier call the latest handler, not the one of their first render.
  const open = useRef(onOpen);
  open.current = onOpen;
  // The grid is drawn again only when the search it follows changes: the keystroke's own
  // render, which the field's frame waits for, leaves its cards alone.
  const list = useMemo(
    () => (
      <LongList
        className="specialties-grid"
        items={entries}
        shows={(entry) => listed.has(entry)}
        itemKey={(entry) => entry.index}
        estimatedItemHeight={82}
        firstFrameItems={cardsThatFit(window.innerWidth, window.innerHeight)}
        renderItem={({ record }) => (
          <button type="button" className="specialty-card" onClick={() => open.current(record)}>
            <SpecialtyBadge record={record} />
            <span className="specialty-card-text">
              <strong>{record.nome}</strong>
              <small>
                {`${record.area} · `}
                <span className="specialty-card-code">{record.sigla}</span>
              </small>
            </span>
            <span className="specialty-card-more" aria-hidden="true">
              ›
            </span>
          </button>
        )}
      />
    ),
    [entries, listed],
  );

  return (
    <section className="specialties-list">
      <input
        type="search"
        className="specialties-search"
        placeholder="Buscar por nome, área ou sigla…"
        aria-label="Buscar por nome, área ou sigla…"
        value={search}
        onChange={(event) => setSearch(event.target.value)}
      />
      {list}
    </section>
  );
}

function SpecialtyDetail({ record, onBack }: { record: SpecialtyRecord; onBack: () => void }) {
  const requirements = useMemo(() => requirementsFor(record.conteudo), [record.conteudo]);
  const top = useRef<HTMLElement>(null);
  // A card far down the grid opens a detail that should start at its top.
  useEffect(() => {
    const element = top.current;
    if (element && element.getBoundingClientRect().top < 0) element.scrollIntoView?.({ block: 'start' });
  }, [record]);

  return (
    <section className="specialty-detail" ref={top}>
      <div className="specialty-detail-head panel">
        <button type="button" className="btn btn-ghost small specialty-back" onClick={onBack}>
          ← Voltar
        </button>
        <SpecialtyBadge key={`${record.sigla}|${record.imagem}`} record={record} large />
        <div className="specialty-detail-title">
          <h2>{record.nome}</h2>
          <p className="specialty-detail-line">
            {`${record.area} · Nível ${record.nivel || '—'} · ${record.ano || 'Ano não informado'}`}
          </p>
        </div>
      </div>
      <div className="specialty-requirements panel">
        <span className="eyebrow">ROTEIRO DA ESPECIALIDADE</span>
        <h3>Requisitos</h3>
        <p className="specialty-requirements-note">Itens e subitens preservados na ordem oficial</p>
        {requirements ? (
          <Requirements nodes={requirements} />
        ) : (
          <p className="specialty-requirements-empty">Conteúdo indisponível.</p>
        )}
      </div>
    </section>
  );
}
