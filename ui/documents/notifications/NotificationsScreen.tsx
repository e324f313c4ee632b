import { Bell, CheckCheck, Clock, FileQuestionMark, Megaphone, Plus, RefreshCw } from 'lucide-react';
import type { Member } from '../../core/api/member';
import { EmptyState, ErrorLine, LoadingCard, Page, SuccessLine } from '../../core/frame/elements';
import { Counters, Hero, Pills } from '../shared/DocumentsParts';
import { NoticeCard } from './NoticeCard';
import { NoticeEditorDialog } from './NoticeEditorDialog';
import { FILTERS } from './rules';
import { useNotifications } from './useNotifications';
import './notifications.css';

export function NotificationsScreen({ member }: { member: Member | null }) {
  const nb = useNotifications(member);
  const { totals, editor } = nb;

  return (
    <Page className="notifications-screen">
      <Hero
        module="notificacoes"
        eyebrow="CENTRAL DE AVISOS"
        title="Notificações"
        text="Comunicados, eventos e formulários importantes sem se perderem em conversas."
        actions={
          <>
            <button type="button" className="btn btn-ghost" onClick={() => void nb.reload()}>
              <RefreshCw size={16} aria-hidden="true" /> Atualizar
            </button>
            {totals.unread > 0 && (
              <button type="button" className="btn btn-ghost" onClick={() => void nb.readAll()}>
                <CheckCheck size={16} aria-hidden="true" /> Ler todas
              </button>
            )}
            {nb.manager && (
              <button type="button" className="btn btn-primary" onClick={editor.start}>
                <Plus size={16} aria-hidden="true" /> Nova notificação
              </button>
            )}
          </>
        }
      />

      <ErrorLine message={nb.error} />
      <SuccessLine message={nb.success} onDismiss={nb.dismissSuccess} />

      <Counters
        items={[
          { icon: <Bell size={20} />, value: totals.unread, label: 'não lidas' },
          { icon: <Megaphone size={20} />, value: totals.received, label: 'recebidas' },
          { icon: <FileQuestionMark size={20} />, value: totals.forms, label: 'formulários' },
          { icon: <Clock size={20} />, value: totals.high, label: 'prioridade alta' },
        ]}
      />

      <Pills label="Filtro" options={FILTERS} active={nb.filter} onSelect={nb.setFilter} />

      {nb.loading && nb.notices.length === 0 ? (
        <LoadingCard text="Buscando notificações…" />
      ) : nb.visible.length > 0 ? (
        <section className="notice-feed">
          {nb.visible.map((n) => (
            <NoticeCard
              key={String(n.id)}
              notice={n}
              matricula={nb.matricula}
              manager={nb.manager}
              typed={nb.typed}
              onType={nb.type}
              onRead={() => void nb.markRead(n)}
              onInterest={(interessado) => void nb.declareInterest(n, interessado)}
              onAnswer={() => void nb.sendAnswers(n)}
              onRemove={() => void nb.remove(n)}
            />
          ))}
        </section>
      ) : (
        <EmptyState symbol="✓" title="Você está em dia" text="Nenhuma notificação encontrada neste filtro." />
      )}

      {editor.open && (
        <NoticeEditorDialog
          draft={editor.draft}
          questions={editor.questions}
          sending={editor.sending}
          error={nb.error}
          onDraft={editor.setDraft}
          onQuestions={editor.setQuestions}
          onSubmit={() => void editor.publish()}
          onClose={editor.close}
        />
      )}
    </Page>
  );
}
