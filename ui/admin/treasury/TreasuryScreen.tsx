import { Pencil, Trash2, TrendingDown, TrendingUp } from 'lucide-react';
import type { Member } from '../../core/api/member';
import { EmptyState, LoadingCard, Page, ErrorLine, SuccessLine } from '../../core/frame/elements';
import { shortDate } from '../../core/text/shortDate';
import { ScreenHero, SummaryTiles, TabBar } from '../shared/ScreenParts';
import { FeeDialog } from './FeeDialog';
import { MovementDialog } from './MovementDialog';
import {
  amountOf,
  feeHeading,
  feeMeta,
  formatBRL,
  isIncome,
  movementHeading,
  movementMeta,
  signedAmount,
  TABS,
  TYPE_FILTERS,
  type FeePayment,
  type Movement,
  type TypeFilter,
} from './rules';
import { useTreasury } from './useTreasury';
import './treasury.css';

function MovementRow({ movement, onEdit, onDelete }: { movement: Movement; onEdit: () => void; onDelete: () => void }) {
  const income = isIncome(movement);
  const heading = movementHeading(movement);
  return (
    <li className="treasury-row" aria-label={heading}>
      <span className={`treasury-mark ${income ? 'in' : 'out'}`} aria-label={income ? 'Receita' : 'Despesa'}>
        {income ? <TrendingUp size={18} aria-hidden="true" /> : <TrendingDown size={18} aria-hidden="true" />}
      </span>
      <div className="treasury-row-text">
        <strong>{heading}</strong>
        <small>{movementMeta(movement)}</small>
      </div>
      <span className={`treasury-amount ${income ? 'in' : 'out'}`}>{signedAmount(movement)}</span>
      <div className="treasury-row-actions">
        <button type="button" className="btn btn-ghost small icon" onClick={onEdit} aria-label={`Editar ${heading}`}>
          <Pencil size={15} aria-hidden="true" />
        </button>
        <button type="button" className="btn btn-danger small icon" onClick={onDelete} aria-label={`Excluir ${heading}`}>
          <Trash2 size={15} aria-hidden="true" />
        </button>
      </div>
    </li>
  );
}

function FeeCard({ fee }: { fee: FeePayment }) {
  const heading = feeHeading(fee);
  return (
    <article className="panel treasury-fee" aria-label={heading}>
      <div className="treasury-fee-text">
        <h3>{heading}</h3>
        <p>{feeMeta(fee)}</p>
        <small>Pago em {shortDate(fee.pago_em)}</small>
      </div>
      <strong className="treasury-fee-value">{formatBRL(amountOf(fee.valor))}</strong>
    </article>
  );
}

export function TreasuryScreen({ member }: { member: Member | null }) {
  const t = useTreasury(member);
  const tiles = [
    { label: 'Receitas', value: formatBRL(t.sums.income), tone: 'good' as const },
    { label: 'Despesas', value: formatBRL(t.sums.expenses), tone: 'bad' as const },
    { label: 'Saldo atual', value: formatBRL(t.sums.balance), tone: t.sums.balance < 0 ? ('bad' as const) : undefined },
    { label: 'Registros', value: t.movements.length },
  ];

  return (
    <Page className="admin-screen treasury-screen">
      <ScreenHero
        module="tesouraria"
        eyebrow="GESTÃO FINANCEIRA"
        title="Tesouraria"
        text="Movimentações, saldo e mensalidades em uma visão segura e objetiva."
        actions={
          <>
            <button type="button" className="btn btn-ghost" onClick={t.reload}>
              Atualizar
            </button>
            <button type="button" className="btn btn-primary" onClick={t.movement.start}>
              Nova movimentação
            </button>
          </>
        }
      />

      <ErrorLine message={t.error} />
      <SuccessLine message={t.success} onDismiss={t.dismissSuccess} />

      <SummaryTiles tiles={tiles} />

      <TabBar label="Tesouraria" tabs={TABS} active={t.tab} onChange={t.setTab} />

      {t.tab === 'movimentos' ? (
        <section className="treasury-tab" aria-label="Movimentações">
          <div className="panel toolbar">
            <input
              type="search"
              aria-label="Buscar movimentações"
              placeholder="Buscar descrição, categoria ou unidade…"
              value={t.search}
              onChange={(e) => t.setSearch(e.target.value)}
            />
            <select aria-label="Tipo" value={t.filter} onChange={(e) => t.setFilter(e.target.value as TypeFilter)}>
              {TYPE_FILTERS.map(([value, label]) => (
                <option key={value} value={value}>
                  {label}
                </option>
              ))}
            </select>
          </div>
          {t.loading ? (
            <LoadingCard text="Carregando movimentações…" />
          ) : t.visible.length > 0 ? (
            <div className="panel treasury-panel">
              <div className="admin-section-head">
                <div>
                  <span className="eyebrow">HISTÓRICO FINANCEIRO</span>
                  <h2>Movimentações recentes</h2>
                </div>
                <span className="treasury-count">{t.visible.length}</span>
              </div>
              <ul className="treasury-rows">
                {t.visible.map((m) => (
                  <MovementRow
                    key={String(m.id)}
                    movement={m}
                    onEdit={() => t.movement.edit(m)}
                    onDelete={() => t.deleteMovement(m)}
                  />
                ))}
              </ul>
            </div>
          ) : (
            <EmptyState symbol="$" title="Nenhuma movimentação encontrada." />
          )}
        </section>
      ) : (
        <section className="treasury-tab" aria-label="Mensalidades">
          <div className="panel admin-section-head treasury-fees-head">
            <div>
              <span className="eyebrow">CONTROLE DE PAGAMENTOS</span>
              <h2>Mensalidades registradas</h2>
            </div>
            <div className="treasury-fee-actions">
              <button type="button" className="btn btn-ghost" onClick={t.notifyRenewals} disabled={t.saving}>
                Notificar renovações
              </button>
              <button type="button" className="btn btn-primary" onClick={t.fee.start}>
                Registrar mensalidade
              </button>
            </div>
          </div>
          {t.loading ? (
            <LoadingCard text="Carregando mensalidades…" />
          ) : t.fees.length > 0 ? (
            <div className="treasury-fees">
              {t.fees.map((f) => (
                <FeeCard key={String(f.id)} fee={f} />
              ))}
            </div>
          ) : (
            <EmptyState symbol="$" title="Nenhuma mensalidade registrada." />
          )}
        </section>
      )}

      {t.movement.open && (
        <MovementDialog
          editing={t.movement.editing !== null}
          form={t.movement.form}
          unitLocked={t.unitTreasurer}
          saving={t.saving}
          error={t.actionError}
          onForm={t.movement.setForm}
          onSave={t.movement.save}
          onClose={t.movement.close}
        />
      )}
      {t.fee.open && (
        <FeeDialog
          form={t.fee.form}
          saving={t.saving}
          error={t.actionError}
          onForm={t.fee.setForm}
          onSave={t.fee.save}
          onClose={t.fee.close}
        />
      )}
    </Page>
  );
}
