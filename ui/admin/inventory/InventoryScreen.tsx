import { Ban, Box, CircleCheck, PackageOpen } from 'lucide-react';
import type { Member } from '../../core/api/member';
import { EmptyState, ErrorLine, LoadingCard, Page, SuccessLine } from '../../core/frame/elements';
import { ScreenHero, SummaryTiles, TabBar } from '../shared/ScreenParts';
import { ItemDialog } from './ItemDialog';
import {
  inStock,
  itemDescription,
  STATUS_FILTERS,
  TABS,
  withdrawalWhere,
  withdrawalWho,
  type Item,
  type StatusFilter,
  type Withdrawal,
} from './rules';
import { useInventory } from './useInventory';
import { WithdrawalDialog } from './WithdrawalDialog';
import './inventory.css';

function ItemCard({ item, onEdit, onDelete }: { item: Item; onEdit: () => void; onDelete: () => void }) {
  const available = inStock(item);
  const name = item.nome ?? '';
  return (
    <article className={`panel inventory-item${available ? '' : ' out'}`} aria-label={name}>
      <div className="inventory-item-top">
        <span className="inventory-owner">
          <Box size={15} aria-hidden="true" />
          {item.unidade || 'Clube'}
        </span>
        <span className={`admin-tag ${available ? 'stock' : 'empty'}`}>{available ? 'Em estoque' : 'Esgotado'}</span>
      </div>
      <h3>{name}</h3>
      <p className="inventory-description">{itemDescription(item)}</p>
      <div className="inventory-count">
        <strong>{item.quantidade ?? 0}</strong>
        <span>disponíveis</span>
      </div>
      <div className="inventory-actions">
        <button type="button" className="btn btn-ghost small" onClick={onEdit}>
          Editar
        </button>
        <button type="button" className="btn btn-danger small" onClick={onDelete}>
          Excluir
        </button>
      </div>
    </article>
  );
}

function StatusMark({ status }: { status: string | undefined }) {
  if (status === 'aprovado') return <CircleCheck size={18} aria-hidden="true" />;
  if (status === 'rejeitado') return <Ban size={18} aria-hidden="true" />;
  return <PackageOpen size={18} aria-hidden="true" />;
}

interface RowProps {
  withdrawal: Withdrawal;
  approver: boolean;
  busy: boolean;
  onApprove: () => void;
  onReject: () => void;
}

function WithdrawalRow({ withdrawal: w, approver, busy, onApprove, onReject }: RowProps) {
  const status = w.status ?? '';
  return (
    <li className={`inventory-withdrawal ${status}`} aria-label={w.item_nome ?? ''}>
      <span className="inventory-mark">
        <StatusMark status={w.status} />
      </span>
      <div className="inventory-withdrawal-text">
        <strong>{w.item_nome}</strong>
        <span>{withdrawalWho(w)}</span>
        <small>{withdrawalWhere(w)}</small>
      </div>
      <span className={`admin-tag status ${status}`}>{status}</span>
      {approver && status === 'pendente' && (
        <div className="inventory-actions">
          <button type="button" className="btn btn-primary small" onClick={onApprove} disabled={busy}>
            Aprovar
          </button>
          <button type="button" className="btn btn-danger small" onClick={onReject} disabled={busy}>
            Rejeitar
          </button>
        </div>
      )}
    </li>
  );
}

export function InventoryScreen({ member }: { member: Member | null }) {
  const inv = useInventory(member);
  const tiles = [
    { label: 'tipos de item', value: inv.totals.types },
    { label: 'unidades em estoque', value: inv.totals.units },
    { label: 'retiradas pendentes', value: inv.totals.pending, tone: 'warn' as const },
    { label: 'retiradas aprovadas', value: inv.totals.approved, tone: 'good' as const },
  ];

  return (
    <Page className="admin-screen inventory-screen">
      <ScreenHero
        module="almoxarifado"
        eyebrow="PATRIMÔNIO DO CLUBE"
        title="Almoxarifado"
        text="Estoque, disponibilidade e retiradas em um painel organizado."
        actions={
          <>
            <button type="button" className="btn btn-ghost" onClick={inv.reload}>
              Atualizar
            </button>
            <button type="button" className="btn btn-ghost" onClick={inv.withdrawal.start}>
              Nova retirada
            </button>
            <button type="button" className="btn btn-primary" onClick={inv.item.start}>
              Novo item
            </button>
          </>
        }
      />

      <ErrorLine message={inv.error} />
      <SuccessLine message={inv.notice} onDismiss={inv.dismissNotice} />

      <SummaryTiles tiles={tiles} valueFirst />

      <TabBar label="Almoxarifado" tabs={TABS} active={inv.tab} onChange={inv.setTab} />

      {inv.tab === 'estoque' ? (
        <section className="inventory-tab" aria-label="Inventário">
          <div className="panel toolbar">
            <input
              type="search"
              aria-label="Buscar itens"
              placeholder="Buscar item, descrição ou unidade…"
              value={inv.search}
              onChange={(e) => inv.setSearch(e.target.value)}
            />
          </div>
          {inv.loading ? (
            <LoadingCard text="Carregando inventário…" />
          ) : inv.shownItems.length > 0 ? (
            <div className="inventory-grid">
              {inv.shownItems.map((item) => (
                <ItemCard
                  key={String(item.id)}
                  item={item}
                  onEdit={() => inv.item.edit(item)}
                  onDelete={() => inv.deleteItem(item)}
                />
              ))}
            </div>
          ) : (
            <EmptyState symbol={'\u25A7'} title="Nenhum item encontrado." />
          )}
        </section>
      ) : (
        <section className="inventory-tab" aria-label="Retiradas">
          <div className="panel admin-section-head inventory-withdrawals-head">
            <div>
              <span className="eyebrow">FLUXO DE RETIRADAS</span>
              <h2>Solicitações e histórico</h2>
            </div>
            <select aria-label="Status" value={inv.status} onChange={(e) => inv.setStatus(e.target.value as StatusFilter)}>
              {STATUS_FILTERS.map(([value, label]) => (
                <option key={value} value={value}>
                  {label}
                </option>
              ))}
            </select>
          </div>
          {inv.loading ? (
            <LoadingCard text="Carregando retiradas…" />
          ) : inv.shownWithdrawals.length > 0 ? (
            <ul className="inventory-withdrawals">
              {inv.shownWithdrawals.map((w) => (
                <WithdrawalRow
                  key={String(w.id)}
                  withdrawal={w}
                  approver={inv.approver}
                  busy={inv.saving}
                  onApprove={() => inv.approve(w)}
                  onReject={() => inv.reject(w)}
                />
              ))}
            </ul>
          ) : (
            <EmptyState symbol={'\u25A7'} title="Nenhuma retirada encontrada." />
          )}
        </section>
      )}

      {inv.item.open && (
        <ItemDialog
          editing={inv.item.editing !== null}
          form={inv.item.form}
          unitLocked={inv.unitStorekeeper}
          saving={inv.saving}
          error={inv.actionError}
          onForm={inv.item.setForm}
          onSave={inv.item.save}
          onClose={inv.item.close}
        />
      )}
      {inv.withdrawal.open && (
        <WithdrawalDialog
          form={inv.withdrawal.form}
          options={inv.options}
          saving={inv.saving}
          error={inv.actionError}
          onForm={inv.withdrawal.setForm}
          onSave={inv.withdrawal.save}
          onClose={inv.withdrawal.close}
        />
      )}
    </Page>
  );
}
