import { useCallback, useEffect, useMemo, useState } from 'react';
import { request } from '../api/client';
import { failureMessage } from '../data/resource';
import { EmptyState, ErrorLine, LoadingCard, Page } from '../frame/elements';
import { Modal } from '../frame/Modal';
import { PageHeader } from '../frame/PageHeader';
import type { ScreenProps } from '../modules/screenProps';
import {
  asRecord,
  countText,
  detailCells,
  extractRecords,
  recordKicker,
  recordLine,
  recordTitle,
  searchRecords,
  type GenericRecord,
} from './records';
import './generic.css';

type Props = Pick<ScreenProps, 'module' | 'member'>;

/** Any module without a screen of its own: its list, a search over it and one record's fields. Reads only. */
export function GenericScreen({ module, member }: Props) {
  const [records, setRecords] = useState<unknown[]>([]);
  const [selected, setSelected] = useState<GenericRecord | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const [search, setSearch] = useState('');
  const { listPath, rootKeys } = module;
  const keysText = JSON.stringify(rootKeys ?? []);
  const matricula = member?.matricula;

  const load = useCallback(async () => {
    if (!listPath) return;
    setBusy(true);
    setError('');
    try {
      setRecords(extractRecords(await request(listPath), JSON.parse(keysText) as string[]));
    } catch (failure) {
      setError(failureMessage(failure, 'Falha ao carregar'));
    } finally {
      setBusy(false);
    }
  }, [listPath, keysText]);

  useEffect(() => {
    void load();
  }, [load, matricula]);

  const shown = useMemo(() => searchRecords(records, search), [records, search]);

  return (
    <Page className="generic-screen">
      <PageHeader
        page={module.id}
        title={module.label}
        description={module.description}
        eyebrow={`Aplicativo QUARVO · ${module.group}`}
        member={member}
        compact
        actions={
          <button type="button" className="btn btn-ghost" onClick={() => void load()} disabled={busy}>
            ↻ Atualizar
          </button>
        }
      />
      <ErrorLine message={error} />

      <div className="panel toolbar generic-toolbar">
        <span className="generic-search">
          <span aria-hidden="true">⌕</span>
          <input
            type="search"
            value={search}
            onChange={(e) => setSearch(e.target.value)}
            placeholder={`Buscar em ${module.label.toLocaleLowerCase('pt-BR')}…`}
            aria-label={`Buscar em ${module.label.toLocaleLowerCase('pt-BR')}`}
          />
        </span>
        <span className="generic-count">{countText(shown.length)}</span>
      </div>

      {busy && records.length === 0 ? (
        <LoadingCard text="Carregando dados…" />
      ) : shown.length > 0 ? (
        <div className="generic-grid">
          {shown.map((value, i) => {
            const record = asRecord(value);
            return (
              <button key={String(record.id ?? i)} type="button" className="panel generic-card" onClick={() => setSelected(record)}>
                <span className="generic-card-icon" aria-hidden="true">
                  {module.icon}
                </span>
                <span className="generic-card-text">
                  <small className="generic-kicker">{recordKicker(record, module.label)}</small>
                  <strong>{recordTitle(record)}</strong>
                  <small>{recordLine(record)}</small>
                </span>
                <span className="generic-more" aria-hidden="true">
                  ›
                </span>
              </button>
            );
          })}
        </div>
      ) : search.trim() ? (
        <EmptyState symbol="⌕" title="Nenhum resultado" text="Tente buscar usando outro termo." />
      ) : (
        <EmptyState symbol={module.icon} title="Nenhum registro encontrado" text="Assim que houver informações, elas aparecerão aqui." />
      )}

      {selected && (
        <Modal eyebrow="DETALHES" title={recordTitle(selected)} onClose={() => setSelected(null)}>
          <dl className="generic-details">
            {detailCells(selected).map((cell) => (
              <div key={cell.key} className={cell.wide ? 'wide' : undefined}>
                <dt>{cell.label}</dt>
                <dd>{cell.wide ? <pre>{cell.text}</pre> : cell.text}</dd>
              </div>
            ))}
          </dl>
        </Modal>
      )}
    </Page>
  );
}
